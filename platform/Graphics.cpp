/*
 * Scales 96-dpi layout values to the screen's pixels per inch, rounding half away from zero.
 */
#include "Graphics.h"

#include <cstdint>

int scaleForDpi(int value, int pixelsPerInch)
{
    // Round half away from zero, as MulDiv does.
    std::int64_t product = static_cast<std::int64_t>(value) * pixelsPerInch;
    std::int64_t half = 96 / 2;
    // For example, 22 at 120 dpi gives (2640+48)/96 = 28, and -1 at 144 dpi gives (-144-48)/96 =
    // -2.
    return static_cast<int>(product >= 0 ? (product + half) / 96 : (product - half) / 96);
}

Rect scaleForDpi(const Rect& rect, int pixelsPerInch)
{
    return {scaleForDpi(rect.left, pixelsPerInch), scaleForDpi(rect.top, pixelsPerInch),
            scaleForDpi(rect.width, pixelsPerInch), scaleForDpi(rect.height, pixelsPerInch)};
}
