/*
 * Finds the monitor nearest the centre of the given rectangle and returns that monitor's work
 * area.
 */
#include "WorkArea.h"

#include "platform/Win32.h"

namespace wine_test {

Rect workAreaOf(const Rect& monitor)
{
    POINT centre{monitor.left + monitor.width / 2, monitor.top + monitor.height / 2};
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST), &info);
    return fromRECT(info.rcWork);
}

}  // namespace wine_test
