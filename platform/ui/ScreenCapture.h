// The screen's pixels: a copy of a rectangle of the screen, and the display drawing
// context it is copied from.
#pragma once

#include <optional>

#include "platform/Graphics.h"
#include "platform/Owners.h"
#include "platform/WindowsTypes.h"

namespace ui {

// A copy of a rectangle of the screen; released when it goes.
class ScreenCapture {
public:
    ScreenCapture(NativeDC source, const Rect& area);
    NativeDC dc() const { return copy_.get(); }
    Size size() const { return {area_.width, area_.height}; }
    // The colour copied from this point of the screen; none outside the copy.
    std::optional<Colour> colourAt(Point screenPoint) const;

private:
    Rect area_;
    owners::MemoryDC copy_;
};

// A drawing context on the whole display, used only as a copy source.
// It is the screen's own context, in the coordinates of the virtual screen on every
// monitor (Wine puts the origin of a CreateDCA("DISPLAY") context at the virtual
// screen's top left instead, which misplaces every copy from a monitor left of or above
// the primary).
class DisplayContext {
public:
    DisplayContext() : screen_(nullptr) {}
    NativeDC dc() const { return screen_.get(); }
    ScreenCapture capture(const Rect& area) const { return ScreenCapture(dc(), area); }
    // The colour the screen shows at this point now; none where it cannot be read.
    std::optional<Colour> colourAt(Point screenPoint) const;

private:
    owners::WindowDC screen_;
};

}  // namespace ui
