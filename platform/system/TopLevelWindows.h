// The top-level windows a script's WinTitle is matched against, read from the window
// system for the window locator of the details block. None of these questions goes to a
// window's own thread or waits on another program: class names, titles as the system
// stores them, the visible and cloaked states and one process snapshot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inspector/WindowLocator.h"
#include "WindowQuery.h"

// Whether two program file names name the same file, compared as the system compares
// file names: each UTF-16 unit by the system's own upper-case table, without regard to
// locale (CompareStringOrdinal, ignoring case). So "NOTEPAD.EXE" is "notepad.exe" and "Ä"
// is "ä", but "ß" is not "SS" and a dotless "ı" is not "I".
bool sameFileName(const std::wstring& a, const std::wstring& b);

// Whether the desktop's compositor hides the window although it is visible (a store
// program's window on another virtual desktop or suspended). Where the system cannot say,
// as under Wine, not cloaked. dwmapi.dll is loaded from the system folder at first use.
bool isCloaked(WindowHandle window);

// The locator of this top-level window, checked now against every top-level window that
// counts: visible (IsWindowVisible) and not cloaked, as AutoHotkey counts them with hidden
// windows not detected, this program's own windows like any other. None when the window
// has gone.
std::optional<WindowLocator> readWindowLocator(WindowHandle topLevel);
