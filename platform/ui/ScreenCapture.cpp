/*
 * Copies a screen rectangle into a memory context and reads single pixels from the copy or the
 * live display, giving none where GetPixel fails.
 */
#include "ScreenCapture.h"

#include "platform/Win32.h"

namespace ui {

ScreenCapture::ScreenCapture(HDC source, const Rect& area) : area_(area), copy_(source, size())
{
    BitBlt(copy_.get(), 0, 0, area.width, area.height, source, area.left, area.top, SRCCOPY);
}

namespace {

std::optional<Colour> pixelAt(HDC dc, int x, int y)
{
    COLORREF pixel = GetPixel(dc, x, y);
    if (pixel == CLR_INVALID) return std::nullopt;
    return fromColorRef(pixel);
}

}  // namespace

std::optional<Colour> ScreenCapture::colourAt(Point p) const
{
    if (!area_.contains(p)) return std::nullopt;
    // Screen x 130 with area left 100 reads copy column 30.
    return pixelAt(copy_.get(), p.x - area_.left, p.y - area_.top);
}

std::optional<Colour> DisplayContext::colourAt(Point p) const { return pixelAt(dc(), p.x, p.y); }

}  // namespace ui
