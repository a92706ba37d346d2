// What the window system tells about one window beyond its class and text: the process
// and thread that own it, where it is, its styles. Read when asked, never kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Graphics.h"
#include "WindowQuery.h"

enum class DpiAwareness { unaware, system, perMonitor, perMonitorV2 };

struct WindowFacts {
    bool exists = false;  // false: the window has gone; nothing else is filled in
    WindowHandle handle = 0;
    std::wstring processName;                 // the program file's name, from a process snapshot
    std::uint32_t processId = 0;
    std::optional<std::wstring> processPath;  // none: the system refused to open the process
    std::uint32_t threadId = 0;
    Rect window;                              // screen coordinates
    Size client;
    std::uint32_t style = 0;
    std::uint32_t extendedStyle = 0;
    std::optional<DpiAwareness> dpiAwareness;  // none where the system cannot say
};

// Asks the window system. None of these questions goes through the window's own thread,
// so a hung window answers them as fast as any.
WindowFacts readWindowFacts(WindowHandle window);
