/*
 * Sets, restores and reads per-thread DPI awareness through user32 functions looked up once at run
 * time; where any of them is missing, every entry point changes nothing or gives none.
 * ThreadDpiAwareness keeps the context the setter returns, which is the thread's previous one, and
 * puts it back in its destructor; a null return means nothing changed, so nothing is restored.
 * awarenessOf turns a context into the DpiAwareness value for the thread or for a window.
 */
#include "DpiAwareness.h"

#include "platform/Win32.h"

namespace {

// The functions of per-thread awareness, looked up once: Windows 10 1607 and later.
struct AwarenessFunctions {
    DPI_AWARENESS_CONTEXT(WINAPI* setThread)(DPI_AWARENESS_CONTEXT) = nullptr;
    DPI_AWARENESS_CONTEXT(WINAPI* ofThread)() = nullptr;
    DPI_AWARENESS_CONTEXT(WINAPI* ofWindow)(HWND) = nullptr;
    DPI_AWARENESS(WINAPI* awarenessOf)(DPI_AWARENESS_CONTEXT) = nullptr;
    BOOL(WINAPI* equal)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT) = nullptr;

    // Only a complete set is used, so callers check one pointer instead of five.
    bool complete() const { return setThread && ofThread && ofWindow && awarenessOf && equal; }
};

const AwarenessFunctions* awarenessFunctions()
{
    // The static is initialized once, on the first call from any thread, and never changes
    // afterwards.
    static const AwarenessFunctions functions = [] {
        AwarenessFunctions found;
        // user32 is only looked up, not loaded; a process without it gets no functions.
        if (HMODULE user = GetModuleHandleW(L"user32.dll")) {
            findFunction(user, "SetThreadDpiAwarenessContext", found.setThread);
            findFunction(user, "GetThreadDpiAwarenessContext", found.ofThread);
            findFunction(user, "GetWindowDpiAwarenessContext", found.ofWindow);
            findFunction(user, "GetAwarenessFromDpiAwarenessContext", found.awarenessOf);
            findFunction(user, "AreDpiAwarenessContextsEqual", found.equal);
        }
        return found;
    }();
    return functions.complete() ? &functions : nullptr;
}

std::optional<DpiAwareness> awarenessOf(const AwarenessFunctions& f, DPI_AWARENESS_CONTEXT context)
{
    if (!context) return std::nullopt;
    // Checked first because the awareness alone cannot tell v2 from v1: a v2 context also reports
    // DPI_AWARENESS_PER_MONITOR_AWARE.
    if (f.equal(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return DpiAwareness::perMonitorV2;
    switch (f.awarenessOf(context)) {
    case DPI_AWARENESS_UNAWARE: return DpiAwareness::unaware;
    case DPI_AWARENESS_SYSTEM_AWARE: return DpiAwareness::system;
    case DPI_AWARENESS_PER_MONITOR_AWARE: return DpiAwareness::perMonitor;
    // DPI_AWARENESS_INVALID and any unknown value give none.
    default: return std::nullopt;
    }
}

}  // namespace

ThreadDpiAwareness::ThreadDpiAwareness(DpiScope scope)
{
    const AwarenessFunctions* f = awarenessFunctions();
    if (!f) return;
    if (scope == DpiScope::system) {
        before_ = f->setThread(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
        return;
    }
    before_ = f->setThread(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // A null return means the system refused v2, so per-monitor v1 is tried.
    if (!before_) before_ = f->setThread(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
}

ThreadDpiAwareness::ThreadDpiAwareness(DPI_AWARENESS_CONTEXT context)
{
    const AwarenessFunctions* f = awarenessFunctions();
    if (f && context) before_ = f->setThread(context);
}

ThreadDpiAwareness::~ThreadDpiAwareness()
{
    // before_ is non-null only after the functions were found, so the lookup here cannot give
    // null.
    if (before_) awarenessFunctions()->setThread(before_);
}

DPI_AWARENESS_CONTEXT currentDpiContext()
{
    const AwarenessFunctions* f = awarenessFunctions();
    return f ? f->ofThread() : nullptr;
}

std::optional<DpiAwareness> threadDpiAwareness()
{
    const AwarenessFunctions* f = awarenessFunctions();
    if (!f) return std::nullopt;
    return awarenessOf(*f, f->ofThread());
}

std::optional<DpiAwareness> windowDpiAwareness(WindowHandle window)
{
    const AwarenessFunctions* f = awarenessFunctions();
    if (!f) return std::nullopt;
    return awarenessOf(*f, f->ofWindow(windowOf(window)));
}
