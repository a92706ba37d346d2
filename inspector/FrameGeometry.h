// Where the four bars of the frame around the described window go. No Windows header here.
#pragma once

#include <array>

#include "platform/Graphics.h"

// The frame is this many pixels wide, just outside the window's rectangle.
constexpr int frameThickness = 2;

// The bars in the order top, bottom, left, right.
using FrameBars = std::array<Rect, 4>;

// The four bars around the rectangle (l,t)-(r,b): top (l-2,t-2)-(r+2,t), bottom
// (l-2,b)-(r+2,b+2), left (l-2,t)-(l,b), right (r,t)-(r+2,b). The frame is the ring just
// inside the rectangle grown by 2, clipped to the monitor that holds most of the window:
// a bar that would leave that monitor lies just inside its edge instead, so a window
// filling one monitor leaves nothing on the next. A bar with nothing left is empty
// (width or height 0), as all four are for a window that lies on no part of the monitor.
FrameBars frameBars(const Rect& framed, const Rect& monitor);

// True when the point lies on a bar that is not empty.
bool onFrame(const FrameBars& bars, Point p);
