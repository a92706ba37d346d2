#include "Overlay.h"

#include "Win32.h"

namespace ui {

namespace {

void failIf(bool failed)
{
    if (failed) throw Error("Out of system resources");
}

FormStyle overlayStyle()
{
    FormStyle style;
    style.className = "TForm";
    style.caption = false;
    style.background = colours::grey;
    return style;
}

}  // namespace

ScreenCapture::ScreenCapture(HDC source, const Rect& area) : area_(area)
{
    dc_ = CreateCompatibleDC(source);
    bitmap_ = CreateCompatibleBitmap(source, area.width, area.height);
    if (!dc_ || !bitmap_) {
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
        failIf(true);
    }
    previous_ = SelectObject(dc_, bitmap_);
    BitBlt(dc_, 0, 0, area.width, area.height, source, area.left, area.top, SRCCOPY);
}

ScreenCapture::~ScreenCapture()
{
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

// The screen's own context, in the coordinates of the virtual screen on every monitor.
// Wine puts the origin of a CreateDCA("DISPLAY") context at the virtual screen's top
// left instead, which misplaces every copy from a monitor left of or above the primary.
DisplayContext::DisplayContext() : dc_(GetDC(nullptr)) { failIf(!dc_); }

DisplayContext::~DisplayContext() { ReleaseDC(nullptr, dc_); }

OverlayForm::OverlayForm() : Form(overlayStyle())
{
    surface_ = CreateCompatibleDC(nullptr);
    font_ = createFont(windowFont(), screenPixelsPerInch());
    SelectObject(surface_, font_);
    initialBitmap_ = GetCurrentObject(surface_, OBJ_BITMAP);
    // Created at left -200, top 133, width 0 and the default height of 240: out of sight
    // until its first face sizes it.
    setBounds({-200, 133, 0, 240});
}

OverlayForm::~OverlayForm()
{
    SelectObject(surface_, initialBitmap_);
    if (faceBitmap_) DeleteObject(faceBitmap_);
    DeleteDC(surface_);
    DeleteObject(font_);
}

Size OverlayForm::textExtent(const Text& text) const
{
    SIZE size{};
    GetTextExtentPoint32A(surface_, text.data(), static_cast<int>(text.size()), &size);
    return {size.cx, size.cy};
}

void OverlayForm::park(int left)
{
    setLeft(left);
    parked_ = true;
    faceRect_ = {0, 0, -1, -1};  // coming back, it starts from its grey background
}

void OverlayForm::placeAt(Point topLeft)
{
    moveTo(topLeft.x, topLeft.y);
    parked_ = false;
}

void OverlayForm::startGreyFace(Size size)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.width, size.height);
    ReleaseDC(nullptr, screen);
    failIf(!bitmap);
    SelectObject(surface_, bitmap);
    if (faceBitmap_) DeleteObject(faceBitmap_);
    faceBitmap_ = bitmap;
    RECT all{0, 0, size.width, size.height};
    HBRUSH grey = CreateSolidBrush(toColorRef(colours::grey));
    FillRect(surface_, &all, grey);
    DeleteObject(grey);
}

void OverlayForm::drawFace(const ScreenCapture& capture, const std::vector<FaceLine>& lines)
{
    Rect here = bounds();
    // A window that moved or changed size shows its grey background until drawn on.
    if (here != faceRect_) startGreyFace({here.width, here.height});
    faceRect_ = here;
    Size size = capture.size();
    BitBlt(surface_, 0, 0, size.width, size.height, capture.dc(), 0, 0, SRCAND);
    SetTextColor(surface_, toColorRef(colours::yellow));
    SetBkMode(surface_, TRANSPARENT);
    for (const FaceLine& line : lines)
        ExtTextOutA(surface_, line.origin.x, line.origin.y, 0, nullptr, line.text.data(),
                    static_cast<UINT>(line.text.size()), nullptr);
    HDC window = GetDC(handle());
    BitBlt(window, 0, 0, here.width, here.height, surface_, 0, 0, SRCCOPY);
    ReleaseDC(handle(), window);
    ValidateRect(handle(), nullptr);
}

void OverlayForm::paint(HDC dc, const Rect& area)
{
    if (faceBitmap_ && faceRect_ == bounds()) {
        BitBlt(dc, 0, 0, area.width, area.height, surface_, 0, 0, SRCCOPY);
        return;
    }
    Form::paint(dc, area);  // grey
}

}  // namespace ui
