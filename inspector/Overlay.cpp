#include "Overlay.h"

void Overlay::park(int left)
{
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
