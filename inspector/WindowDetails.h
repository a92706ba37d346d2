// The details block the details key copies: what the overlay shows, then the window's
// identity among its siblings, process, thread, place and styles, the pointer and the
// colour under it and the accessible element there, in the lines people paste into
// scripts and bug reports. Built as Unicode, so that a path keeps characters code page
// 936 lacks. No Windows header here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inspector/WindowLocator.h"
#include "platform/system/UiAutomation.h"
#include "platform/system/AccessibleElement.h"
#include "platform/system/WindowFacts.h"

// 0x followed by eight upper-case hexadecimal digits.
std::wstring hexadecimal(std::uint32_t value);

// A style value and the names of its set WS_ flags. The low word is the window class's
// own (BS_, ES_, ...), not decoded: it stays as a hexadecimal rest. Two bits have two
// names: a child window reads them as WS_GROUP and WS_TABSTOP, any other window as
// WS_MINIMIZEBOX and WS_MAXIMIZEBOX.
std::wstring styleText(std::uint32_t style);
// An extended style value and the names of its set WS_EX_ flags, unknown bits as a rest.
std::wstring extendedStyleText(std::uint32_t extendedStyle);

// What the accessibility question gave: no answer in time, or an answer, which may be
// that there is no element there; or that the program was not asked at all.
struct ElementReading {
    bool answered = false;
    std::optional<AccessibleElement> element;
    bool asked = true;
};

// Everything the block says beyond the overlay's lines, read when the key was pressed.
struct DetailsReading {
    WindowFacts facts;
    Point pointer;                  // screen coordinates
    std::optional<Colour> colour;   // of the screen under the pointer; none where it cannot be read: "(无)"
    ElementReading element;
    // The same element as UI Automation sees it, asked after the accessibility question;
    // the default, no client, leaves its lines out. When the program was not asked
    // (element.asked false), this says only whether the system has a client.
    AutomationAnswer automation;
    // A WinTitle that finds the described top-level window again; none: its lines are left out.
    std::optional<WindowLocator> locator;
};

// An element's name, value and a role it gives as a text are cut to this many UTF-16
// units, "..." added (inside the quotes, for the name); a pair of units is never split.
// UI Automation's element's texts too.
constexpr std::size_t elementTextLimit = 256;

// An element's text as the block shows it: cut to elementTextLimit first, then cleaned as
// cleanForeignText says (the cut never splits a pair, and the cleaning keeps every unit's
// place, so no lone half can come of either).
std::wstring elementText(const std::wstring& text);

// A rectangle as the block writes it: "(l,t)-(r,b) w×h" in screen coordinates, the far
// corner summed in 64 bits, so that a place near the end of the int range reads as it is.
std::wstring rectangleText(const Rect& r);

// Whether a rectangle has an area: one with a width or height of 0 or less is no place.
bool hasArea(const Rect& r);

// The lines after the overlay's: handle in hexadecimal; for a child window its control
// identifier, ClassNN and top-level window; process, path, thread, window and client
// rectangles, styles and, where the system can say, the DPI awareness; the pointer in
// screen, window and client coordinates, the colour under it, the accessible element
// there and the same element as UI Automation sees it. For a window that has gone, one
// line saying so.
// The texts another program chose (ClassNN's class name, the top-level window's class and
// title, the process's file name and path, the element's role, name and value) are
// cleaned as cleanForeignText says, so they cannot end the block, break its lines or turn
// its direction; the rest is the program's own words and numbers. The element's place is
// left out when it has no area.
std::vector<std::wstring> detailLines(const DetailsReading& reading);

// The overlay's lines (in Unicode) and the detail lines, CR LF between them.
std::wstring detailsBlock(const std::vector<std::wstring>& overlayLines, const DetailsReading& reading);
