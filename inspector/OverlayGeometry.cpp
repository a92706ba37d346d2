#include "OverlayGeometry.h"

Size overlaySize(const std::vector<Size>& lineExtents)
{
    Size size;
    for (const Size& extent : lineExtents)
        if (extent.width + 15 > size.width) size.width = extent.width + 15;
    if (!lineExtents.empty()) size.height = (lineExtents.front().height + 2) * static_cast<int>(lineExtents.size());
    return size;
}

Point fitOnScreen(Point anchor, Size overlay, Size screen)
{
    if (screen.width < anchor.x + overlay.width) anchor.x = screen.width - overlay.width;
    if (screen.height < anchor.y + overlay.height) anchor.y = screen.height - overlay.height;
    return anchor;
}

Point lineOrigin(int index, int lineHeight) { return {5, 5 + index * lineHeight}; }
