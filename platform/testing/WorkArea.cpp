#include "WorkArea.h"

#include <windows.h>

namespace wine_test {

Rect workAreaOf(const Rect& monitor)
{
    POINT centre{monitor.left + monitor.width / 2, monitor.top + monitor.height / 2};
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST), &info);
    const RECT& r = info.rcWork;
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace wine_test
