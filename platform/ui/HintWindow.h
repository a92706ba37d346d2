// A tooltip of the component layer's own: a small topmost window in the system's tooltip
// colours showing lines of text below the pointer. Like the overlay, it never takes the
// activation, so the window the user works in stays the active one.
#pragma once

#include "Form.h"
#include "platform/Owners.h"

namespace ui {

class HintWindow : public Form {
public:
    HintWindow();

    // Shows the text (lines separated by CR LF) below the pointer at this screen point,
    // kept inside the pointer's monitor. The text is also the window's text, and the
    // accessibility show event is raised when the window comes into sight.
    void showBelow(Point pointer, const Text& text);
    const Text& text() const { return text_; }

protected:
    void paint(NativeDC dc, const Rect& area) override;

private:
    Size textSize() const;

    owners::Font font_;
    Text text_;
};

}  // namespace ui
