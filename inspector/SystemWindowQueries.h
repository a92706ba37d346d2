// The description of a real window, and the locator of a real top-level window, asked of
// the window system itself.
#pragma once

#include <optional>

#include "DescribeWindow.h"
#include "WindowLocator.h"

StringList DescribeWindow(WindowHandle window);

// The locator of this top-level window, checked now against every top-level window that
// counts (see readTopLevelWindows). None when the window has gone. Asks nothing of the
// window's own program.
std::optional<WindowLocator> readWindowLocator(WindowHandle topLevel);
