// The see-through overlay window and the display drawing context it copies from.
#pragma once

#include <vector>

#include "Form.h"
#include "platform/Owners.h"
#include "platform/system/WindowQuery.h"

struct HDC__;

namespace ui {

// A copy of a rectangle of the screen; released when it goes.
class ScreenCapture {
public:
    ScreenCapture(HDC__* source, const Rect& area);
    HDC__* dc() const { return copy_.get(); }
    Size size() const { return {area_.width, area_.height}; }

private:
    Rect area_;
    MemoryDC copy_;
};

// A drawing context on the whole display, used only as a copy source.
// It is the screen's own context, in the coordinates of the virtual screen on every
// monitor (Wine puts the origin of a CreateDCA("DISPLAY") context at the virtual
// screen's top left instead, which misplaces every copy from a monitor left of or above
// the primary).
class DisplayContext {
public:
    DisplayContext() : screen_(nullptr) {}
    HDC__* dc() const { return screen_.get(); }
    ScreenCapture capture(const Rect& area) const { return ScreenCapture(dc(), area); }

private:
    WindowDC screen_;
};

struct FaceLine {
    Text text;
    Point origin;  // in the overlay's client area
};

// A borderless popup with a grey background. It keeps its face (the darkened copy of
// the screen and the lines) and shows it again whenever the window system asks.
class OverlayForm : public Form {
public:
    OverlayForm();
    ~OverlayForm() override;

    // Measured with the surface's own font: "MS Sans Serif" 8 point, default character set.
    Size textExtent(const Text& text) const;

    // Out of sight, just past the right edge of the screen.
    void park(int left);
    bool parked() const { return parked_; }
    // Moved to its place for a new face.
    void placeAt(Point topLeft);

    // ANDs the capture onto the current face (grey when the overlay has moved or changed
    // size since the last face), then draws the lines in yellow without filling behind them.
    void drawFace(const ScreenCapture& capture, const std::vector<FaceLine>& lines);

    // The lines of the face on screen now, as drawn; none while the overlay is hidden,
    // parked, or has no face at its place yet.
    std::vector<Text> linesShown() const;

    // The window the face describes, set with each new face.
    WindowHandle describedWindow() const { return describedWindow_; }
    void setDescribedWindow(WindowHandle window) { describedWindow_ = window; }

protected:
    void paint(HDC__* dc, const Rect& area) override;

private:
    void startGreyFace(Size size);

    Font font_;
    MemoryDC surface_;  // the face, and the font for measuring
    Rect faceRect_{0, 0, -1, -1};  // where the face was drawn
    bool parked_ = false;
    std::vector<Text> faceTexts_;  // the lines of the face last drawn
    WindowHandle describedWindow_ = 0;
};

}  // namespace ui
