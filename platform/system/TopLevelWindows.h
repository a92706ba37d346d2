// The top-level windows a script's WinTitle is matched against, as the window system lists
// them. None of these questions goes to a window's own thread or waits on another program:
// class names, titles as the system stores them, the visible and cloaked states and one
// process snapshot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "WindowQuery.h"

// Whether two program file names name the same file, compared as the system compares
// file names: each UTF-16 unit by the system's own upper-case table, without regard to
// locale (CompareStringOrdinal, ignoring case). So "NOTEPAD.EXE" is "notepad.exe" and "Ä"
// is "ä", but "ß" is not "SS" and a dotless "ı" is not "I".
bool sameFileName(const std::wstring& a, const std::wstring& b);

// One top-level window as a WinTitle is matched against it: its class name, its whole
// title as the system stores it, and its process's program file name as the process
// snapshot lists it (empty when the snapshot no longer lists the process).
struct TopLevelWindow {
    WindowHandle handle = 0;
    std::wstring className;
    std::wstring title;
    std::wstring exeName;
    bool processListed = false;
};

struct TopLevelWindows {
    std::optional<TopLevelWindow> described;  // none when that window has gone
    std::vector<TopLevelWindow> counted;
};

// The described top-level window, and every top-level window that counts for a script:
// visible (IsWindowVisible) and not cloaked, as AutoHotkey counts them with hidden windows
// not detected, this program's own windows like any other. One process snapshot for all.
TopLevelWindows readTopLevelWindows(WindowHandle described);
