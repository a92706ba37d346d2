#include "Overlay.h"

void Overlay::park(int left)
{
    setLeft(left);
    parked_ = true;
    forgetFace();  // coming back, it starts from its grey background
}

void Overlay::placeAt(Point topLeft)
{
    moveTo(topLeft.x, topLeft.y);
    parked_ = false;
}

void Overlay::showFace(const ui::ScreenCapture& beneath, const std::vector<ui::FaceLine>& lines,
                       WindowHandle described)
{
    drawFace(beneath, lines);
    faceTexts_.clear();
    for (const ui::FaceLine& line : lines) faceTexts_.push_back(line.text);
    describedWindow_ = described;
}

std::vector<Text> Overlay::linesShown() const
{
    if (!visible() || parked_ || !faceIsHere()) return {};
    return faceTexts_;
}
