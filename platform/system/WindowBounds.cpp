/*
 * Answers where a window lies and whether it shows, asking the window manager and desktop
 * composition rather than the window's thread. visibleBoundsOf narrows a rectangle from
 * windowRectOf to the composed frame, falling back to that rectangle. It and isCloaked share one
 * lookup of DwmGetWindowAttribute, made on first use.
 */
#include "WindowBounds.h"

#include "platform/Win32.h"

std::optional<Rect> windowRectOf(WindowHandle window)
{
    RECT r;
    if (!GetWindowRect(windowOf(window), &r)) return std::nullopt;
    return fromRECT(r);
}

namespace {

using GetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);

// Not imported: the library is no known DLL of the system's, and a copy of its name beside
// the program must never be taken.
GetWindowAttribute compositionAttribute()
{
    // Initialised once; when the library or function is missing it stays null, and every later
    // question falls back.
    static const GetWindowAttribute function = [] {
        GetWindowAttribute found = nullptr;
        if (HMODULE dwm = loadSystemLibrary(L"dwmapi.dll")) findFunction(dwm, "DwmGetWindowAttribute", found);
        return found;
    }();
    return function;
}

}  // namespace

Rect visibleBoundsOf(WindowHandle window, const Rect& windowRect)
{
    HWND native = windowOf(window);
    // A child window has no composed frame of its own, so the rectangle given stands.
    if (GetWindowLongW(native, GWL_STYLE) & WS_CHILD) return windowRect;
    const DWORD extendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
    RECT bounds{};
    GetWindowAttribute get = compositionAttribute();
    if (!get || FAILED(get(native, extendedFrameBounds, &bounds, sizeof(bounds)))) return windowRect;
    // An empty or inverted answer is not used.
    if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) return windowRect;
    return fromRECT(bounds);
}

bool windowShown(WindowHandle window) { return IsWindowVisible(windowOf(window)) != FALSE; }

bool isCloaked(WindowHandle window)
{
    constexpr DWORD cloakedAttribute = 14;  // DWMWA_CLOAKED, Windows 8 and later
    DWORD cloaked = 0;
    GetWindowAttribute get = compositionAttribute();
    // Only S_OK counts: any other result reads as not cloaked.
    if (!get || get(windowOf(window), cloakedAttribute, &cloaked, sizeof(cloaked)) != S_OK) return false;
    return cloaked != 0;
}
