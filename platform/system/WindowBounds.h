// Where another program's window lies on the screen, asked without a message to its
// thread, so that a hung window answers at once. In the thread's own coordinates: the
// tick asks with real pixels. No Windows header here.
#pragma once

#include <optional>

#include "WindowQuery.h"
#include "platform/Graphics.h"

// The window's rectangle (GetWindowRect); none when the window has gone.
std::optional<Rect> windowRectOf(WindowHandle window);

// The part of the window a user sees as the window: for a top-level window the bounds the
// desktop composition draws (on Windows 10 and 11 its rectangle holds invisible resize
// borders several pixels wide), where the system can say; otherwise the rectangle given.
// The composition's library is loaded from the system folder at the first question.
Rect visibleBoundsOf(WindowHandle window, const Rect& windowRect);

// Shown: the window and every parent of it are visible.
bool windowShown(WindowHandle window);

// Whether the desktop's compositor hides the window although it is visible (a store
// program's window on another virtual desktop or suspended). Where the system cannot say,
// as under Wine, not cloaked. dwmapi.dll is loaded from the system folder at first use.
bool isCloaked(WindowHandle window);
