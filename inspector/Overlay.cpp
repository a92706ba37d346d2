#include "Overlay.h"

#include "FrameGeometry.h"
#include "platform/system/Monitors.h"
#include "platform/system/WindowBounds.h"

void Overlay::park(int left)
{
    frame_.hide();  // in the same step: the first tick of the next rest finds no frame
    setLeft(left);
    parked_ = true;
    forgetFace();  // coming back, it starts from its grey background
    beneath_.reset();
}

void Overlay::placeAt(Point topLeft)
{
    moveTo(topLeft.x, topLeft.y);
    parked_ = false;
}

void Overlay::showFace(ui::ScreenCapture beneath, const std::vector<ui::FaceLine>& lines, WindowHandle described)
{
    // Drawn again where a face already shows (pulled in at an edge, it is redrawn every
    // tick): that copy holds the overlay's own face, so the one from before it came stays.
    bool overItsOwnFace = visible() && faceIsHere() && beneath_;
    drawFace(beneath, lines);
    if (!overItsOwnFace) beneath_ = std::move(beneath);
    faceTexts_.clear();
    for (const ui::FaceLine& line : lines) faceTexts_.push_back(line.text);
    describedWindow_ = described;
}

std::vector<Text> Overlay::linesShown() const
{
    if (!visible() || parked_ || !faceIsHere()) return {};
    return faceTexts_;
}

std::optional<Colour> Overlay::colourBeneath(Point screenPoint) const
{
    if (linesShown().empty() || !beneath_) return std::nullopt;
    return beneath_->colourAt(screenPoint);
}

void Overlay::hide()
{
    frame_.hide();
    ui::OverlayWindow::hide();
}

bool Overlay::isOwnWindow(WindowHandle window) const
{
    return window == handleOf(handle()) || frame_.holds(windowOf(window));
}

void Overlay::showFrame()
{
    std::optional<Rect> windowRect = windowRectOf(describedWindow_);
    if (!windowRect) {
        frame_.hide();
        return;
    }
    Rect framed = visibleBoundsOf(describedWindow_, *windowRect);
    frame_.show(frameBars(framed, monitorHoldingMost(framed)));
    bringToTopmost();  // above its frame
    framedWindowRect_ = *windowRect;
}

void Overlay::keepFrameWhileItFits(WindowHandle foundAtPointer)
{
    if (!frame_.shown()) return;
    bool overOwn = isOwnWindow(foundAtPointer);
    if (foundAtPointer != describedWindow_ && !overOwn) {  // another window lies there now
        frame_.hide();
        return;
    }
    std::optional<Rect> now = windowRectOf(describedWindow_);
    // Over the overlay itself the lookup cannot tell whether the window beneath still shows.
    bool fits = now && *now == framedWindowRect_ && (!overOwn || windowShown(describedWindow_));
    if (!fits) frame_.hide();
}

void Overlay::clearFrameFrom(const Rect& area) { frame_.hideWhereItMeets(area); }

void Overlay::clearFrameAt(Point screenPoint) const { frame_.hideWhereItMeets({screenPoint.x, screenPoint.y, 1, 1}); }
