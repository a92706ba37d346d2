// The see-through overlay's window.
#pragma once

#include <optional>
#include <vector>

#include "Form.h"
#include "ScreenCapture.h"
#include "platform/Owners.h"
#include "platform/WindowsTypes.h"

namespace ui {

struct FaceLine {
    Text text;
    Point origin;  // in the overlay's client area
};

// A borderless popup with a grey background that never takes the activation. It keeps
// its face (the darkened copy of the screen and the lines) and shows it again whenever
// the window system asks. What the face says and when the window goes out of sight is
// up to its owner.
class OverlayWindow : public Form {
public:
    OverlayWindow();
    ~OverlayWindow() override;

    // Measured with the surface's own font: "MS Sans Serif" 8 point, default character set,
    // at the density of the monitor the overlay goes to.
    Size textExtent(const Text& text) const;
    // The font for the monitor holding this point, made anew when its density differs
    // from the font's.
    void useDensityAt(Point screenPoint);

    // ANDs the capture onto the current face (grey when the window has moved or changed
    // size since the last face, or the face was forgotten), draws the lines in yellow
    // without filling behind them, and puts the face on screen at once.
    void drawFace(const ScreenCapture& capture, const std::vector<FaceLine>& lines);

    // The next face starts from the grey background wherever the window is.
    void forgetFace();

    // A face was drawn at the window's present place and size, and not forgotten since.
    bool faceIsHere() const;

protected:
    void paint(NativeDC dc, const Rect& area) override;

private:
    void startGreyFace(Size size);

    int fontPixelsPerInch_;
    owners::Font font_;
    owners::MemoryDC surface_;  // the face, and the font for measuring
    Rect faceRect_{0, 0, -1, -1};  // where the face was drawn
};

}  // namespace ui
