// The details block the details key copies: what the overlay shows, then the window's
// process, thread, place and styles, in the lines people paste into scripts and bug
// reports. Built as Unicode, so that a path keeps characters code page 936 lacks. No
// Windows header here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The lines after the overlay's: handle in hexadecimal, process, path, thread, window
// and client rectangles, styles and, where the system can say, the DPI awareness; for a
// window that has gone, one line saying so.
std::vector<std::wstring> detailLines(const WindowFacts& facts);

// The overlay's lines (in Unicode) and the detail lines, CR LF between them.
std::wstring detailsBlock(const std::vector<std::wstring>& overlayLines, const WindowFacts& facts);
