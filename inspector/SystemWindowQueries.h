// The description of a real window, asked of the window system itself.
#pragma once

#include "DescribeWindow.h"

StringList DescribeWindow(WindowHandle window);
