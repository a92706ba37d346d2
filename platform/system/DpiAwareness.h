// DPI awareness: how the system scales what a window or a thread sees. A system-aware
// thread sees every monitor at the system's density, in virtual pixels where a monitor's
// own density differs; a per-monitor aware one sees real pixels everywhere. No Windows
// header here.
#pragma once

#include <optional>

#include "WindowQuery.h"
#include "platform/WindowsTypes.h"

enum class DpiAwareness { unaware, system, perMonitor, perMonitorV2 };

// The awareness a thread works with for a while.
enum class DpiScope { system, perMonitor };

// Gives the calling thread an awareness for as long as it lives, then restores the one
// it had: per-monitor v2 from Windows 10 1703, per-monitor (v1) where the system refuses
// v2 (1607, Wine 8); nothing changes before 1607, which has no per-thread awareness.
// Windows take the awareness of the thread context they are made in.
class ThreadDpiAwareness {
public:
    explicit ThreadDpiAwareness(DpiScope scope);
    // The awareness another thread had, as currentDpiContext gave it.
    explicit ThreadDpiAwareness(NativeDpiContext context);
    ~ThreadDpiAwareness();
    ThreadDpiAwareness(const ThreadDpiAwareness&) = delete;
    ThreadDpiAwareness& operator=(const ThreadDpiAwareness&) = delete;

private:
    NativeDpiContext before_ = nullptr;
};

// The calling thread's awareness as the system holds it, for another thread to take on;
// null where the system has no per-thread awareness.
NativeDpiContext currentDpiContext();

// The calling thread's awareness, and a window's; none where the system cannot say.
std::optional<DpiAwareness> threadDpiAwareness();
std::optional<DpiAwareness> windowDpiAwareness(WindowHandle window);
