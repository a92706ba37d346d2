// Points, rectangles, colours and font descriptions shared by the window code and the
// pure layout code. No Windows header here.
#pragma once

#include <cstdint>
#include <string>

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The far edges summed in 64 bits: a rectangle another program gives may reach past
    // the end of the int range.
    bool contains(Point p) const
    {
        return p.x >= left && p.x < static_cast<long long>(left) + width && p.y >= top &&
               p.y < static_cast<long long>(top) + height;
    }
    bool operator==(const Rect&) const = default;
};

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

namespace colours {
constexpr Colour white{255, 255, 255};
constexpr Colour black{0, 0, 0};
constexpr Colour grey{128, 128, 128};
constexpr Colour yellow{255, 255, 0};
constexpr Colour blue{0, 0, 255};
constexpr Colour green{0, 128, 0};
}  // namespace colours

// Character sets as the font mapper numbers them.
namespace charsets {
constexpr std::uint8_t ansi = 0;
constexpr std::uint8_t standard = 1;  // "default": whatever the system's own is
constexpr std::uint8_t gb2312 = 134;
}  // namespace charsets

// A font as the program asks for it. height is the character height in pixels (leading
// excluded); colour is the text colour of whatever uses the font; a colour of "window
// text" follows the system.
struct FontSpec {
    std::string face;
    int height = 0;
    std::uint8_t charset = charsets::standard;
    Colour colour = colours::black;
    bool underline = false;
    bool systemTextColour = false;
};

// The window font: "MS Sans Serif" at 8 point, 11 pixels at 96 dpi, in window-text colour.
inline FontSpec windowFont()
{
    FontSpec font{"MS Sans Serif", 11, charsets::standard, colours::black, false, true};
    return font;
}

// Layouts are given for 96 dpi; on other systems every position and size is scaled by
// the screen's pixels per inch over 96, rounded to nearest as the system's MulDiv does.
int scaleForDpi(int value, int pixelsPerInch);
Rect scaleForDpi(const Rect& rect, int pixelsPerInch);
