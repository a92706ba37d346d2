#include "FrameGeometry.h"

#include <algorithm>

FrameBars frameBars(const Rect& framed, const Rect& monitor)
{
    // The outer edge of the frame, clipped to the monitor.
    int left = std::max(framed.left - frameThickness, monitor.left);
    int top = std::max(framed.top - frameThickness, monitor.top);
    int right = std::min(framed.left + framed.width + frameThickness, monitor.left + monitor.width);
    int bottom = std::min(framed.top + framed.height + frameThickness, monitor.top + monitor.height);
    if (right - left <= 0 || bottom - top <= 0) return {};
    int width = right - left, height = bottom - top;
    // A ring thinner than two bars: the bars of one side may overlap the other's, never
    // reach past the ring.
    int thickX = std::min(frameThickness, width), thickY = std::min(frameThickness, height);
    int sideHeight = std::max(0, height - 2 * thickY);
    return {
        Rect{left, top, width, thickY},
        Rect{left, bottom - thickY, width, thickY},
        Rect{left, top + thickY, thickX, sideHeight},
        Rect{right - thickX, top + thickY, thickX, sideHeight},
    };
}

bool onFrame(const FrameBars& bars, Point p)
{
    return std::any_of(bars.begin(), bars.end(), [&](const Rect& bar) { return bar.contains(p); });
}
