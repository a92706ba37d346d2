#include "Controls.h"

#include "Application.h"
#include "Form.h"
#include "Jpeg.h"
#include "platform/Win32.h"

#include <imm.h>
#include <windowsx.h>

#include <cstdlib>

namespace ui {

// ---- graphic controls -------------------------------------------------------------

GraphicControl::GraphicControl(Form& form, const Rect& bounds) : form_(form), bounds_(form.scaled(bounds))
{
    form.addGraphic(*this);
}

void GraphicControl::invalidate() { form_.invalidate(bounds_); }

void GraphicControl::setCursor(Cursor cursor)
{
    cursor_ = cursor;
    form_.updateCursor();
}

Label::Label(Form& form, const Rect& bounds, const Text& caption, const FontSpec& font, const LabelStyle& style)
    : GraphicControl(form, bounds), caption_(caption), font_(font), style_(style),
      gdiFont_(createFont(font, screenPixelsPerInch()))
{
}

void Label::setCaption(const Text& caption)
{
    if (caption == caption_) return;
    caption_ = caption;
    invalidate();
}

void Label::setFontColour(Colour colour)
{
    if (colour == font_.colour) return;
    font_.colour = colour;
    invalidate();
}

void Label::paint(HDC dc)
{
    RECT box = toRECT(bounds());
    if (!style_.transparent) {
        FillRect(dc, &box, owners::solidBrush(style_.background).get());
    }
    if (caption_.empty()) return;
    int saved = SaveDC(dc);
    SelectObject(dc, gdiFont_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, font_.systemTextColour ? GetSysColor(COLOR_WINDOWTEXT) : toColorRef(font_.colour));
    UINT flags = DT_EXPANDTABS | DT_TOP;
    flags |= style_.align == LabelStyle::Align::centre ? DT_CENTER : DT_LEFT;
    std::wstring caption = toUnicode(caption_);
    int length = static_cast<int>(caption.size());
    if (style_.centreVertically) {
        RECT measured = box;
        DrawTextW(dc, caption.c_str(), length, &measured, flags | DT_CALCRECT);
        int offset = (box.bottom - box.top - (measured.bottom - measured.top)) / 2;
        box.top += offset;
    }
    // Clip to the label's own box, which the vertical centring may have moved the text in.
    RECT clip = toRECT(bounds());
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    DrawTextW(dc, caption.c_str(), length, &box, flags);
    RestoreDC(dc, saved);
}

Image::Image(Form& form, const Rect& bounds) : GraphicControl(form, bounds) {}

void Image::loadJpegResource(const char* resourceName)
{
    HRSRC resource = FindResourceW(programInstance(), toUnicode(resourceName).c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!resource) throw Error(Text("Resource ") + resourceName + " not found");
    HGLOBAL loaded = LoadResource(programInstance(), resource);
    auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    DecodedPicture picture = decodeJpeg(bytes, SizeofResource(programInstance(), resource));
    width_ = picture.width;
    height_ = picture.height;
    bgrRows_ = std::move(picture.dibRows);
    invalidate();
}

void Image::paint(HDC dc)
{
    if (width_ == 0 || height_ == 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    Rect box = bounds();
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, box.left, box.top, box.width, box.height, 0, 0, width_, height_, bgrRows_.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

// ---- windowed controls ------------------------------------------------------------

namespace {

// The system's own window procedures behind our superclasses.
WNDPROC systemEditProc = nullptr;
WNDPROC systemButtonProc = nullptr;

// Switches on the input method whose description is this name, if the system has it.
void activateInputMethod(const Text& name)
{
    if (name.empty()) return;
    std::wstring wanted = toUnicode(name);
    HKL layouts[64];
    int count = GetKeyboardLayoutList(64, layouts);
    for (int i = 0; i < count; ++i) {
        wchar_t description[256] = {};
        if (ImmGetDescriptionW(layouts[i], description, 256) > 0 && wanted == description) {
            ActivateKeyboardLayout(layouts[i], 0);
            return;
        }
    }
}

LRESULT CALLBACK editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CallWindowProcW(systemEditProc, window, message, wParam, lParam);
    if (message == WM_SETFOCUS) {
        auto* edit = reinterpret_cast<Edit*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (edit) activateInputMethod(edit->inputMethod());
        // A click places the caret where it lands; any other way in selects everything.
        if (GetKeyState(VK_LBUTTON) >= 0) SendMessageW(window, EM_SETSEL, 0, -1);
    }
    return result;
}

// The button's own timers (the system button uses none): the wait for the pointer's
// rest, and, while it rests, a look every 100 ms whether it is still there.
const UINT_PTR restTimer = 0x5245;
const UINT_PTR stillThereTimer = 0x5246;

LRESULT CALLBACK buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* button = reinterpret_cast<Button*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (button) {
        switch (message) {
        case WM_MOUSEMOVE: button->mouseMoved({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); break;
        case WM_TIMER:
            if (wParam == restTimer) button->mouseRested();
            else if (wParam == stillThereTimer) button->checkPointerStillThere();
            else break;
            return 0;
        case WM_MOUSELEAVE: button->restEnded(true); break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: button->restEnded(false); break;
        }
    }
    return CallWindowProcW(systemButtonProc, window, message, wParam, lParam);
}

// Our own window class for a system control, so the program's windows read as its own.
const wchar_t* registerSuperclass(const wchar_t* name, const wchar_t* systemClass, WNDPROC proc, WNDPROC& systemProc)
{
    return registerClassOnce(name, [&](WNDCLASSW& windowClass) {
        GetClassInfoW(nullptr, systemClass, &windowClass);
        systemProc = windowClass.lpfnWndProc;
        windowClass.lpfnWndProc = proc;
    });
}

}  // namespace

WindowedControl::WindowedControl(Form& form, const wchar_t* className, const Rect& bounds, DWORD style,
                                 DWORD exStyle, const Text& text, const FontSpec& font)
    : font_(font), gdiFont_(createFont(font, screenPixelsPerInch()))
{
    Rect r = form.scaled(bounds);
    window_ = owners::OwnedWindow(owners::checked(CreateWindowExW(exStyle, className, toUnicode(text).c_str(),
                                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left, r.top,
                                                  r.width, r.height, form.handle(), nullptr, programInstance(),
                                                  nullptr)));
    SetWindowLongPtrW(handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(gdiFont_.get()), FALSE);
    form.addWindowed(*this);
}

Text WindowedControl::text() const
{
    int length = GetWindowTextLengthW(handle());
    std::wstring result(static_cast<std::size_t>(length) + 1, L'\0');
    int copied = GetWindowTextW(handle(), result.data(), length + 1);
    result.resize(static_cast<std::size_t>(copied));
    return fromUnicode(result);
}

void WindowedControl::setText(const Text& text) { SetWindowTextW(handle(), toUnicode(text).c_str()); }

namespace {
const wchar_t* editClass() { return registerSuperclass(L"TEdit", L"EDIT", editProc, systemEditProc); }
const wchar_t* memoClass() { return registerSuperclass(L"TMemo", L"EDIT", editProc, systemEditProc); }
const wchar_t* buttonClass() { return registerSuperclass(L"TButton", L"BUTTON", buttonProc, systemButtonProc); }
}  // namespace

Edit::Edit(Form& form, const Rect& bounds, const FontSpec& font, const Text& inputMethod)
    : Edit(form, editClass(), bounds, ES_AUTOHSCROLL, font, inputMethod)
{
}

Edit::Edit(Form& form, const wchar_t* className, const Rect& bounds, DWORD style, const FontSpec& font,
           const Text& inputMethod)
    : WindowedControl(form, className, bounds, style, WS_EX_CLIENTEDGE, "", font), inputMethod_(inputMethod)
{
}

Memo::Memo(Form& form, const Rect& bounds, const FontSpec& font, const Text& inputMethod)
    : Edit(form, memoClass(), bounds, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL,
           font, inputMethod)
{
}

Button::Button(Form& form, const Rect& bounds, const Text& caption, const FontSpec& font)
    : WindowedControl(form, buttonClass(), bounds, BS_PUSHBUTTON, 0, caption, font)
{
}

void Button::click()
{
    if (onClick) Application::instance().guard(onClick, &onClick);
}

// A rest is the pointer staying within the system's hover rectangle for its hover time,
// as the system's own hover notice counts it (which Wine does not send to a child
// window): every move out of the rectangle starts the wait again.
void Button::mouseMoved(Point p)
{
    if (!watchingLeave_) {
        TRACKMOUSEEVENT watch{sizeof(watch), TME_LEAVE, handle(), 0};
        watchingLeave_ = TrackMouseEvent(&watch) != FALSE;
    }
    if (resting_ || restEnded_) return;
    UINT width = 4, height = 4, hoverMs = 400;  // the system's defaults, where it cannot say
    SystemParametersInfoW(SPI_GETMOUSEHOVERWIDTH, 0, &width, 0);
    SystemParametersInfoW(SPI_GETMOUSEHOVERHEIGHT, 0, &height, 0);
    SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &hoverMs, 0);
    bool moved = static_cast<UINT>(std::abs(p.x - restAnchor_.x)) > width / 2 ||
                 static_cast<UINT>(std::abs(p.y - restAnchor_.y)) > height / 2;
    if (!moved && waitingForRest_) return;
    restAnchor_ = p;
    SetTimer(handle(), restTimer, hoverMs, nullptr);
    waitingForRest_ = true;
}

void Button::mouseRested()
{
    KillTimer(handle(), restTimer);
    waitingForRest_ = false;
    // A move the button saw while it held the mouse (a press dragged off it) is no rest on it.
    if (!pointerOnButton()) {
        restEnded(true);
        return;
    }
    resting_ = true;
    // The system's leave notice is not enough: Wine sends a child window none.
    SetTimer(handle(), stillThereTimer, 100, nullptr);
    if (onMouseRest) Application::instance().guard(onMouseRest, &onMouseRest);
}

bool Button::pointerOnButton() const
{
    POINT pointer{};
    GetCursorPos(&pointer);
    return WindowFromPoint(pointer) == handle();
}

void Button::checkPointerStillThere()
{
    if (!pointerOnButton()) restEnded(true);
}

void Button::restEnded(bool pointerLeft)
{
    KillTimer(handle(), restTimer);
    waitingForRest_ = false;
    // A press ends the rest until the pointer has left: it does not start again meanwhile.
    // The leave is looked for as during a rest: Wine's leave notice for a child window comes
    // from a look once each hover time, and after a press often not at all; without the look
    // the button would not rest again after a click there.
    restEnded_ = !pointerLeft;
    if (pointerLeft) {
        KillTimer(handle(), stillThereTimer);
        watchingLeave_ = false;
    } else {
        SetTimer(handle(), stillThereTimer, 100, nullptr);
    }
    if (!resting_) return;
    resting_ = false;
    if (onMouseRestEnd) Application::instance().guard(onMouseRestEnd, &onMouseRestEnd);
}

}  // namespace ui
