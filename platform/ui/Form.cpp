#include "Form.h"

#include <optional>
#include <string>

#include "Application.h"
#include "Controls.h"
#include "platform/Owners.h"
#include "platform/Win32.h"

namespace ui {

namespace {

LRESULT CALLBACK formWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form || !form->handle()) return DefWindowProcW(window, message, wParam, lParam);
    return form->dispatch(message, wParam, lParam);
}

void registerFormClass(const char* name)
{
    registerClassOnce(toUnicode(name).c_str(), [](WNDCLASSW& windowClass) {
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = formWindowProc;
        windowClass.hIcon = LoadIconW(programInstance(), L"MAINICON");
        windowClass.hCursor = LoadCursorW(nullptr, systemCursor(IDC_ARROW));
    });
}

DWORD styleFor(const FormStyle& style)
{
    DWORD bits = WS_CLIPCHILDREN;
    if (style.caption) bits |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    else bits |= WS_POPUP;
    return bits;
}

DWORD exStyleFor(const FormStyle& style)
{
    DWORD bits = style.caption ? WS_EX_CONTROLPARENT : 0;
    if (!style.takesActivation) bits |= WS_EX_NOACTIVATE;  // nor when the active window goes
    if (style.passesInput) bits |= WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW;
    return bits;
}

// The outer rectangle at the style's place whose client area has the style's size.
Rect outerBoundsFor(const FormStyle& style)
{
    Rect outer{style.position.x, style.position.y, 0, 0};
    if (style.clientSize.width <= 0 || style.clientSize.height <= 0) return outer;
    int ppi = screenPixelsPerInch();
    RECT r{0, 0, scaleForDpi(style.clientSize.width, ppi), scaleForDpi(style.clientSize.height, ppi)};
    AdjustWindowRectEx(&r, styleFor(style), FALSE, exStyleFor(style));
    outer.width = r.right - r.left;
    outer.height = r.bottom - r.top;
    return outer;
}

}  // namespace

Form::Form(const FormStyle& style) : style_(style)
{
    registerFormClass(style.className);
    HWND owner = Application::instance().windowHandle();
    Rect outer = outerBoundsFor(style);
    ThreadDpiAwareness madeWith(style.dpi);
    window_ = owners::OwnedWindow(owners::checked(CreateWindowExW(exStyleFor(style), toUnicode(style.className).c_str(),
                                                  toUnicode(style.text).c_str(), styleFor(style), outer.left,
                                                  outer.top, outer.width, outer.height, owner, nullptr,
                                                  programInstance(), this)));
    // Opaque: a layered window shows nothing until it is given its alpha.
    if (style.passesInput) SetLayeredWindowAttributes(handle(), 0, 255, LWA_ALPHA);
    readBounds();
}

Form::~Form()
{
    Application::instance().forgetTopmost(*this);
    // Here rather than as a member, before the rest of the form goes. The handle reads null
    // meanwhile, so that the window's last messages go to the system's own procedure.
    window_.reset();
}

Rect Form::bounds() const { return bounds_; }

void Form::readBounds()
{
    RECT r;
    GetWindowRect(handle(), &r);
    bounds_ = fromRECT(r);
}

void Form::setBounds(const Rect& outer)
{
    SetWindowPos(handle(), nullptr, outer.left, outer.top, outer.width, outer.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setLeft(int left) { moveTo(left, bounds_.top); }

void Form::moveTo(int left, int top)
{
    SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setOuterSize(int width, int height)
{
    SetWindowPos(handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Size Form::clientSize() const
{
    RECT r;
    GetClientRect(handle(), &r);
    return {r.right, r.bottom};
}

void Form::setClientSize(int width, int height)
{
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, GetWindowLongW(handle(), GWL_STYLE), FALSE, GetWindowLongW(handle(), GWL_EXSTYLE));
    setOuterSize(r.right - r.left, r.bottom - r.top);
}

void Form::setCaption(const Text& caption) { SetWindowTextW(handle(), toUnicode(caption).c_str()); }

void Form::show()
{
    if (!style_.takesActivation) {  // shown on top of its band, the active window stays active
        SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
}

void Form::hide() { ShowWindow(handle(), SW_HIDE); }

bool Form::visible() const { return IsWindowVisible(handle()) != FALSE; }

void Form::bringToTopmost()
{
    Application::instance().trackTopmost(*this);
    SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

int Form::scaled(int value) const { return scaleForDpi(value, screenPixelsPerInch()); }

Rect Form::scaled(const Rect& rect) const { return scaleForDpi(rect, screenPixelsPerInch()); }

void Form::addGraphic(GraphicControl& control) { graphics_.push_back(&control); }

void Form::addWindowed(WindowedControl& control) { windowed_.push_back(&control); }

void Form::invalidate(const Rect& clientRect)
{
    RECT r = toRECT(clientRect);
    InvalidateRect(handle(), &r, FALSE);
}

void Form::paint(HDC dc, const Rect& area)
{
    RECT r = toRECT(area);
    FillRect(dc, &r, owners::solidBrush(style_.background).get());
    for (GraphicControl* control : graphics_) control->paint(dc);
}

// Paints through an off-screen copy, so the controls do not flicker. Without memory for
// the copy it paints straight on the window rather than opening the error box in the
// middle of a paint (the box would uncover the window and ask for the next failing
// paint). Any other error is shown like a handler's and never crosses the system's frames.
void Form::paintBuffered(HDC dc, const RECT& dirty, Size size)
{
    // Known by the form: a paint failing at every repaint shows one box, not a box per paint.
    Application::instance().guard([&] {
        std::optional<owners::MemoryDC> buffer;
        try {
            buffer.emplace(dc, size);
        } catch (const Error&) {
            paint(dc, {0, 0, size.width, size.height});
            return;
        }
        IntersectClipRect(buffer->get(), dirty.left, dirty.top, dirty.right, dirty.bottom);
        paint(buffer->get(), {0, 0, size.width, size.height});
        BitBlt(dc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, buffer->get(),
               dirty.left, dirty.top, SRCCOPY);
    }, this);
}

GraphicControl* Form::graphicAt(Point p) const
{
    // Later controls lie above earlier ones.
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it)
        if ((*it)->bounds().contains(p)) return *it;
    return nullptr;
}

void Form::mouseMoved(Point p)
{
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, handle(), 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    GraphicControl* now = graphicAt(p);
    if (now == hovered_) return;
    GraphicControl* before = hovered_;
    hovered_ = now;
    auto& app = Application::instance();
    if (before && before->onMouseLeave) app.guard(before->onMouseLeave, &before->onMouseLeave);
    if (now && now->onMouseEnter) app.guard(now->onMouseEnter, &now->onMouseEnter);
}

void Form::mouseLeft()
{
    trackingLeave_ = false;
    GraphicControl* before = hovered_;
    hovered_ = nullptr;
    if (before && before->onMouseLeave) Application::instance().guard(before->onMouseLeave, &before->onMouseLeave);
}

void Form::updateCursor()
{
    POINT p;
    GetCursorPos(&p);
    if (WindowFromPoint(p) == handle()) setCursorForClient();
}

bool Form::setCursorForClient()
{
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(handle(), &p);
    GraphicControl* control = graphicAt({p.x, p.y});
    bool hand = control && control->cursor() == Cursor::hand;
    SetCursor(LoadCursorW(nullptr, systemCursor(hand ? IDC_HAND : IDC_ARROW)));
    return true;
}

void Form::paintNow()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(handle(), &ps);
    Size size = clientSize();
    if (size.width > 0 && size.height > 0) paintBuffered(dc, ps.rcPaint, size);
    EndPaint(handle(), &ps);
}

void Form::buttonClicked(HWND child)
{
    for (WindowedControl* control : windowed_)
        if (control->handle() == child)
            if (auto* button = dynamic_cast<Button*>(control)) button->click();
}

void Form::mousePressed(Point p)
{
    pressed_ = graphicAt(p);
    if (pressed_) SetCapture(handle());
}

void Form::mouseReleased(Point p)
{
    GraphicControl* pressed = pressed_;
    pressed_ = nullptr;
    if (GetCapture() == handle()) ReleaseCapture();
    if (pressed && pressed->bounds().contains(p) && pressed->onClick) Application::instance().guard(pressed->onClick, &pressed->onClick);
}

void Form::activated(bool active)
{
    if (!active) {
        HWND focus = GetFocus();
        if (focus && IsChild(handle(), focus)) lastFocus_ = focus;
    } else {
        // Give the focus back to the control that had it, or to the first in tab order.
        HWND target = lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : GetNextDlgTabItem(handle(), nullptr, FALSE);
        if (target) SetFocus(target);
    }
}

namespace {

// The client point a mouse message carries.
Point pointOf(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

}  // namespace

LRESULT Form::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = handle();
    switch (message) {
    case WM_WINDOWPOSCHANGED:
        readBounds();  // kept here so that reading the position costs no system call
        break;
    case WM_ERASEBKGND:
        return 1;  // paint() fills every pixel, through an off-screen copy
    case WM_PAINT:
        paintNow();
        return 0;
    case WM_COMMAND:
        if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) {
            buttonClicked(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        mouseMoved(pointOf(lParam));
        return 0;
    case WM_MOUSELEAVE:
        mouseLeft();
        return 0;
    case WM_LBUTTONDOWN:
        mousePressed(pointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        mouseReleased(pointOf(lParam));
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window) return setCursorForClient();
        break;
    case WM_MOUSEACTIVATE:
        if (!style_.takesActivation) return MA_NOACTIVATE;
        break;
    case WM_SYSCOMMAND:
        // The main window minimises the whole program, taskbar entry included.
        if (style_.mainWindow && (wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(Application::instance().windowHandle(), SW_MINIMIZE);
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (windowed_.empty()) break;
        activated(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_DESTROY:
        if (style_.mainWindow) PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ui
