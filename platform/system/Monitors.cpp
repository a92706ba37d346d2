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

Rect virtualScreen()
{
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::vector<Rect> monitorRects()
{
    std::vector<Rect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

Rect primaryMonitor() { return fullRectOf(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)); }

bool onAnyMonitor(const Rect& area)
{
    RECT r = toRECT(area);
    return MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
}
