// What the window system tells about one window beyond its class and text: the process
// and thread that own it, where it is, its styles. Read when asked, never kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Graphics.h"
#include "DpiAwareness.h"
#include "WindowQuery.h"

// What automation scripts name a child window by.
struct ChildIdentity {
    std::uint32_t controlId = 0;
    // Its class name and its place, counted from 1, among the windows of exactly that class
    // name below its top-level window, hidden ones included, in the system's depth-first
    // order ("Edit2").
    std::wstring classNN;
    // Its top-level window by the parent chain (not the owner chain).
    WindowHandle topLevel = 0;
    std::wstring topLevelClass;
    std::wstring topLevelTitle;  // read without a message to that window
};

struct WindowFacts {
    bool exists = false;  // false: the window has gone; nothing else is filled in
    WindowHandle handle = 0;
    std::wstring processName;                 // the program file's name, from a process snapshot
    std::uint32_t processId = 0;
    std::optional<std::wstring> processPath;  // none: the system refused to open the process
    std::uint32_t threadId = 0;
    Rect window;                              // screen coordinates
    Size client;
    Point clientOrigin;                       // the client area's top left, on the screen
    std::uint32_t style = 0;
    std::uint32_t extendedStyle = 0;
    std::optional<DpiAwareness> dpiAwareness;  // none where the system cannot say
    std::optional<ChildIdentity> child;        // none for a top-level window
};

// The window's class name, and its whole title as the system stores it (read without a
// message to the window, so a hung program cannot hold the question).
std::wstring windowClassName(WindowHandle window);
std::wstring storedWindowTitle(WindowHandle window);

// Asks the window system. None of these questions goes through the window's own thread,
// so a hung window answers them as fast as any.
WindowFacts readWindowFacts(WindowHandle window);
