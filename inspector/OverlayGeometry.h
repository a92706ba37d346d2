// Where the overlay goes and how large it is. No Windows header here.
#pragma once

#include <vector>

#include "platform/Graphics.h"

// The overlay sits 10 pixels below and right of the resting pointer.
constexpr int pointerOffset = 10;

// Width: the widest line plus 15; height: the first line's height plus 2, once per line.
Size overlaySize(const std::vector<Size>& lineExtents);

// Pulls the anchor in so that the overlay fits at the right and bottom screen edges.
// Only those two edges are tested: a negative left or top is left as it is.
Point fitOnScreen(Point anchor, Size overlay, Size screen);

// Where line i is drawn: x 5, y 5 + i times the line's own height.
Point lineOrigin(int index, int lineHeight);
