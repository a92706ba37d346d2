// The frame the inspector draws around a window: four thin red topmost bars, each a window
// of the class "TFrameWindow" (a name that stays: other programs see it). Every window
// lookup and every click passes through them to the window beneath, and they never take
// the activation. Where the bars go is up to their owner.
#pragma once

#include <array>

#include "Form.h"
#include "platform/Graphics.h"
#include "platform/WindowsTypes.h"

namespace ui {

constexpr Colour frameRed{255, 0, 0};

class FrameWindow {
public:
    FrameWindow();

    // Shows the bars at these rectangles, topmost at the top of that band, without
    // activation, painted at once; the window they go below is to be made topmost next,
    // which leaves them just below it. An empty rectangle's bar stays hidden.
    void show(const std::array<Rect, 4>& bars);
    void hide();
    // Hides the frame when a shown bar meets the area, then lets this thread's windows
    // beneath paint what the bars covered, so that the screen read next shows them, not
    // red. True when it hid the frame.
    bool hideWhereItMeets(const Rect& area);

    bool shown() const { return shown_; }
    // One of the bars.
    bool holds(NativeWindow window) const;
    // The bar's window, in the order the bars were given.
    NativeWindow bar(int index) const { return bars_[static_cast<std::size_t>(index)].handle(); }

private:
    class Bar : public Form {
    public:
        Bar();
    };
    std::array<Bar, 4> bars_;
    bool shown_ = false;
};

}  // namespace ui
