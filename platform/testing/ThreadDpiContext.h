// The calling thread's DPI awareness as the system itself gives it, for the tests of the
// program's awareness scopes. The system's functions are looked up here, apart from the
// program's own class, so that a fault in that class cannot move what a test expects.
#pragma once

#include <string>

#include "platform/Win32.h"

namespace wine_test {

// The per-thread awareness functions of Windows 10 1607 and later; null members where
// the system has none.
struct DpiContextFunctions {
    DPI_AWARENESS_CONTEXT(WINAPI* set)(DPI_AWARENESS_CONTEXT) = nullptr;
    DPI_AWARENESS_CONTEXT(WINAPI* ofThread)() = nullptr;
    BOOL(WINAPI* equal)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT) = nullptr;

    bool available() const { return set && ofThread && equal; }

    static const DpiContextFunctions& system()
    {
        static const DpiContextFunctions found = [] {
            DpiContextFunctions f;
            HMODULE user = GetModuleHandleW(L"user32.dll");
            f.set = reinterpret_cast<decltype(f.set)>(
                reinterpret_cast<void*>(GetProcAddress(user, "SetThreadDpiAwarenessContext")));
            f.ofThread = reinterpret_cast<decltype(f.ofThread)>(
                reinterpret_cast<void*>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
            f.equal = reinterpret_cast<decltype(f.equal)>(
                reinterpret_cast<void*>(GetProcAddress(user, "AreDpiAwarenessContextsEqual")));
            return f;
        }();
        return found;
    }
};

inline bool threadDpiContextsAvailable() { return DpiContextFunctions::system().available(); }

// An awareness by its name, for assertions that say what they saw: v2 is told from v1.
inline std::string dpiContextName(DPI_AWARENESS_CONTEXT context)
{
    const DpiContextFunctions& f = DpiContextFunctions::system();
    if (!context || !f.available()) return "none";
    if (f.equal(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return "per-monitor v2";
    if (f.equal(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)) return "per-monitor";
    if (f.equal(context, DPI_AWARENESS_CONTEXT_SYSTEM_AWARE)) return "system";
    if (f.equal(context, DPI_AWARENESS_CONTEXT_UNAWARE)) return "unaware";
    return "other";
}

// The calling thread's awareness, by its name.
inline std::string threadDpiContextName()
{
    const DpiContextFunctions& f = DpiContextFunctions::system();
    return f.available() ? dpiContextName(f.ofThread()) : "none";
}

// Gives the calling thread an awareness until the object goes, then the one it had.
class TestThreadDpiContext {
public:
    explicit TestThreadDpiContext(DPI_AWARENESS_CONTEXT context)
    {
        if (DpiContextFunctions::system().available()) before_ = DpiContextFunctions::system().set(context);
    }
    ~TestThreadDpiContext()
    {
        if (before_) DpiContextFunctions::system().set(before_);
    }
    TestThreadDpiContext(const TestThreadDpiContext&) = delete;
    TestThreadDpiContext& operator=(const TestThreadDpiContext&) = delete;
    bool taken() const { return before_ != nullptr; }

private:
    DPI_AWARENESS_CONTEXT before_ = nullptr;
};

// The per-monitor awareness a thread should be given for real pixels here: v2 where the
// system takes it for a thread (Windows 10 1703, Wine 10), else v1 (Wine 8 refuses v2).
inline std::string perMonitorNameHere()
{
    TestThreadDpiContext tried(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    return tried.taken() ? "per-monitor v2" : "per-monitor";
}

}  // namespace wine_test
