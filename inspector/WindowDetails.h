// The details block the details key copies: what the overlay shows, then the window's
// identity among its siblings, process, thread, place and styles, the pointer and the
// colour under it and the accessible element there, in the lines people paste into
// scripts and bug reports. Built as Unicode, so that a path keeps characters code page
// 936 lacks. No Windows header here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
};

// An element's value is cut to this many characters, "..." added.
constexpr std::size_t elementValueLimit = 256;

// A text of another program's on one line: CR and LF become spaces.
std::wstring onOneLine(std::wstring text);

// The lines after the overlay's: handle in hexadecimal; for a child window its control
// identifier, ClassNN and top-level window; process, path, thread, window and client
// rectangles, styles and, where the system can say, the DPI awareness; the pointer in
// screen, window and client coordinates, the colour under it, the accessible element
// there. For a window that has gone, one line saying so.
std::vector<std::wstring> detailLines(const DetailsReading& reading);

// The overlay's lines (in Unicode) and the detail lines, CR LF between them.
std::wstring detailsBlock(const std::vector<std::wstring>& overlayLines, const DetailsReading& reading);
