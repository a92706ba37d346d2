#include "OverlayWindow.h"
#include "OverlayWindowSeam.h"

#include <functional>
#include <utility>

#include "platform/Win32.h"
#include "platform/system/Monitors.h"

namespace ui {

namespace {

FormStyle overlayStyle()
{
    FormStyle style;
    style.className = "TForm";
    style.caption = false;
    style.background = colours::grey;
    // Never the active window: under Wine without a virtual desktop a window that has
    // been active is handed to the X window manager, and moving it out of sight then
    // waits up to 2 s for a manager that may not answer. A window that never is stays
    // Wine's own, moved and hidden at once, as tooltips are.
    style.takesActivation = false;
    // Real pixels on every monitor: its face is a copy of the screen, read in real pixels,
    // and must lie where it was copied from, unstretched.
    style.dpi = DpiScope::perMonitor;
    return style;
}

}  // namespace

OverlayWindow::OverlayWindow()
    : Form(overlayStyle()),
      fontPixelsPerInch_(screenPixelsPerInch()),
      font_(createFont(windowFont(), fontPixelsPerInch_)),
      surface_(nullptr)
{
    surface_.selectFont(font_);
    // Created at left -200, top 133, width 0 and the default height of 240: out of sight
    // until its first face sizes it.
    setBounds({-200, 133, 0, 240});
}

OverlayWindow::~OverlayWindow() = default;

namespace {
std::function<Size(const Text&)> givenExtentOf;  // set by tests only
}  // namespace

Size OverlayWindow::textExtent(const Text& text) const
{
    if (givenExtentOf) return givenExtentOf(text);
    SIZE size{};
    std::wstring wide = toUnicode(text);
    GetTextExtentPoint32W(surface_.get(), wide.data(), static_cast<int>(wide.size()), &size);
    return {size.cx, size.cy};
}

void OverlayWindow::useDensityAt(Point screenPoint)
{
    int pixelsPerInch = pixelsPerInchAt(screenPoint);
    if (pixelsPerInch == fontPixelsPerInch_) return;
    owners::Font font = createFont(windowFont(), pixelsPerInch);
    surface_.selectFont(font);
    font_ = std::move(font);  // the one before is no longer selected: deleted here
    fontPixelsPerInch_ = pixelsPerInch;
}

void OverlayWindow::forgetFace()
{
    faceRect_ = {0, 0, -1, -1};
}

bool OverlayWindow::faceIsHere() const
{
    return surface_.hasBitmap() && faceRect_ == bounds();
}

void OverlayWindow::startGreyFace(Size size)
{
    surface_.selectBitmap(owners::screenCompatibleBitmap(size));
    RECT all{0, 0, size.width, size.height};
    FillRect(surface_.get(), &all, owners::solidBrush(colours::grey).get());
}

void OverlayWindow::drawFace(const ScreenCapture& capture, const std::vector<FaceLine>& lines)
{
    Rect here = bounds();
    // A window that moved or changed size shows its grey background until drawn on.
    if (here != faceRect_) startGreyFace({here.width, here.height});
    faceRect_ = here;
    Size size = capture.size();
    HDC surface = surface_.get();
    BitBlt(surface, 0, 0, size.width, size.height, capture.dc(), 0, 0, SRCAND);
    SetTextColor(surface, toColorRef(colours::yellow));
    SetBkMode(surface, TRANSPARENT);
    for (const FaceLine& line : lines) {
        std::wstring wide = toUnicode(line.text);
        ExtTextOutW(surface, line.origin.x, line.origin.y, 0, nullptr, wide.data(), static_cast<UINT>(wide.size()),
                    nullptr);
    }
    // Drawn straight onto the window now, within the tick; the move left an update region,
    // whose WM_PAINT would only copy the same face again later: it is cleared.
    BitBlt(owners::WindowDC(handle()).get(), 0, 0, here.width, here.height, surface, 0, 0, SRCCOPY);
    ValidateRect(handle(), nullptr);
}

void OverlayWindow::paint(HDC dc, const Rect& area)
{
    if (faceIsHere()) {
        BitBlt(dc, 0, 0, area.width, area.height, surface_.get(), 0, 0, SRCCOPY);
        return;
    }
    Form::paint(dc, area);  // grey
}

}  // namespace ui

seams::GivenTextExtents::GivenTextExtents(std::function<Size(const Text&)> extentOf)
    : before_(std::move(ui::givenExtentOf))
{
    ui::givenExtentOf = std::move(extentOf);
}

seams::GivenTextExtents::~GivenTextExtents() { ui::givenExtentOf = std::move(before_); }
