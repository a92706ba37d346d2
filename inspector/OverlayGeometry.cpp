/*
 * Computes the overlay's size from measured line extents, pulls its anchor in at a monitor's right
 * and bottom edges, and gives the parked left edge and each line's drawing origin; all of it is
 * plain arithmetic on Size, Point and Rect.
 */
#include "OverlayGeometry.h"

Size overlaySize(const std::vector<Size>& lineExtents)
{
    Size size;
    for (const Size& extent : lineExtents)
        if (extent.width + 15 > size.width) size.width = extent.width + 15;
    // The height comes from the first line only, once per line: three lines of height 13 give (13
    // + 2) * 3 = 45.
    if (!lineExtents.empty()) size.height = (lineExtents.front().height + 2) * static_cast<int>(lineExtents.size());
    return size;
}

Point fitOnMonitor(Point anchor, Size overlay, const Rect& monitor)
{
    int right = monitor.left + monitor.width;
    int bottom = monitor.top + monitor.height;
    // Right edge 1024, anchor 900 and width 200: 1024 < 1100, so x becomes 824 and the right side
    // touches the edge.
    if (right < anchor.x + overlay.width) anchor.x = right - overlay.width;
    if (bottom < anchor.y + overlay.height) anchor.y = bottom - overlay.height;
    return anchor;
}

int parkedLeft(const Rect& virtualScreen) { return virtualScreen.left + virtualScreen.width; }

Point lineOrigin(int index, int lineHeight) { return {5, 5 + index * lineHeight}; }
