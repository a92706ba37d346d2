// The labels of the details block's lines, each line "<label>: <value>". Their words are
// kept in inspector/details-labels.txt alone, one a line in the order the block writes
// them, so that the release check can see the user's guide names every line without
// reading this code. The build turns that file into detailsLabelTexts, in the generated
// header below; the names here are the places of the labels in the file, and the details
// tests hold the block's labels, in their order, equal to the file's. No Windows header here.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>

#include "DetailsLabelTexts.h"  // generated from inspector/details-labels.txt

// In the file's order. A child window's three lines come before the locator's two, as a
// child window's block has them (a top-level window's has the locator right after the
// handle).
enum class DetailsLabel : std::size_t {
    handleHexadecimal,
    controlId,
    classNN,
    topLevelWindow,
    locator,
    locatorNote,
    process,
    path,
    thread,
    windowRectangle,
    clientArea,
    style,
    extendedStyle,
    dpiAwareness,
    pointer,
    colour,
    element,
    elementValue,
    elementStates,
    elementRectangle,
    automationElement,
    automationId,
    automationFramework,
    automationClass,
    automationRectangle,
    count
};

static_assert(std::size(detailsLabelTexts) == static_cast<std::size_t>(DetailsLabel::count),
              "inspector/details-labels.txt and DetailsLabel name a different number of labels");

inline const wchar_t* labelText(DetailsLabel label) { return detailsLabelTexts[static_cast<std::size_t>(label)]; }

// One line of the block: the label, ": " and the value.
inline std::wstring labelled(DetailsLabel label, const std::wstring& value)
{
    return labelText(label) + (L": " + value);
}
