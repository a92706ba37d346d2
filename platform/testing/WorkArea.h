// The work area the system reports for a monitor: the part of it that panels and docked
// bars leave free. The program's overlay ignores it; tests check that it does.
#pragma once

#include "platform/Graphics.h"

namespace wine_test {

// The work area of the monitor whose full rectangle is given.
Rect workAreaOf(const Rect& monitor);

// What scripts/lib/x-server.sh leaves free on each monitor of the two-monitor X server: all
// but a strip along the right edge and one along the bottom.
inline constexpr int rightStrip = 24;
inline constexpr int bottomStrip = 28;
inline Rect testWorkAreaOf(const Rect& monitor)
{
    return {monitor.left, monitor.top, monitor.width - rightStrip, monitor.height - bottomStrip};
}

}  // namespace wine_test
