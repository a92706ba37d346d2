/*
 * Answers geometry questions about monitors through the system's monitor functions: the full
 * rectangle of the monitor nearest a point or holding most of an area, the primary one, the box
 * spanning all of them, each monitor's rectangle, and the pixel density at a point. Rectangles
 * come from rcMonitor, the whole monitor including any taskbar.
 */
#include "Monitors.h"

#include "platform/Win32.h"

namespace {

Rect fullRectOf(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    return fromRECT(info.rcMonitor);
}

// EnumDisplayMonitors callback: the LPARAM is the vector monitorRects passes, and with no DC the
// area is the monitor's full rectangle in screen coordinates; returning TRUE keeps the enumeration
// going.
BOOL CALLBACK collectMonitor(HMONITOR, HDC, LPRECT area, LPARAM list)
{
    reinterpret_cast<std::vector<Rect>*>(list)->push_back(fromRECT(*area));
    return TRUE;
}

}  // namespace

Rect monitorAt(Point screenPoint)
{
    return fullRectOf(MonitorFromPoint({screenPoint.x, screenPoint.y}, MONITOR_DEFAULTTONEAREST));
}

Rect monitorHoldingMost(const Rect& area)
{
    RECT r = toRECT(area);
    return fullRectOf(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
}

int pixelsPerInchAt(Point screenPoint)
{
    using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // GetDpiForMonitor is looked up once in shcore.dll and stays null where the system lacks it.
    static const DpiForMonitor dpiForMonitor = [] {
        DpiForMonitor function = nullptr;
        if (HMODULE shcore = loadSystemLibrary(L"shcore.dll")) findFunction(shcore, "GetDpiForMonitor", function);
        return function;
    }();
    const int effectiveDpi = 0;  // MDT_EFFECTIVE_DPI: the density the user chose
    UINT x = 0, y = 0;
    HMONITOR monitor = MonitorFromPoint({screenPoint.x, screenPoint.y}, MONITOR_DEFAULTTONEAREST);
    // The vertical density is used; a missing function, a failed call or a zero falls back to
    // screenPixelsPerInch.
    if (dpiForMonitor && SUCCEEDED(dpiForMonitor(monitor, effectiveDpi, &x, &y)) && y > 0) return static_cast<int>(y);
    return screenPixelsPerInch();
}

Rect virtualScreen()
{
    // The last two metrics are the width and height of the box spanning every monitor; its origin
    // is negative when a monitor sits left of or above the primary.
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::vector<Rect> monitorRects()
{
    std::vector<Rect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

// The primary monitor's top-left corner is the screen origin, so (0, 0) finds it.
Rect primaryMonitor() { return fullRectOf(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)); }

bool onAnyMonitor(const Rect& area)
{
    RECT r = toRECT(area);
    // DEFAULTTONULL gives null when the area meets no monitor, so an area wholly off every screen
    // gives false.
    return MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
}
