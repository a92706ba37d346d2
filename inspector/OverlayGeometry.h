// Where the overlay goes and how large it is. No Windows header here.
#pragma once

#include <vector>

#include "platform/Graphics.h"

// The overlay sits 10 pixels below and right of the resting pointer.
constexpr int pointerOffset = 10;

// Width: the widest line plus 15; height: the first line's height plus 2, once per line.
Size overlaySize(const std::vector<Size>& lineExtents);

// Pulls the anchor in so that the overlay fits at the right and bottom edges of the
// monitor that holds the pointer (its full rectangle). Only those two edges are tested:
// an overlay wider or taller than the monitor gets a left or top edge beyond it.
Point fitOnMonitor(Point anchor, Size overlay, const Rect& monitor);

// Where a parked overlay's left edge goes: just past the right edge of the virtual
// screen, out of sight on every monitor.
int parkedLeft(const Rect& virtualScreen);

// Where line i is drawn: x 5, y 5 + i times the line's own height.
Point lineOrigin(int index, int lineHeight);
