#include "FrameWindow.h"

#include "Application.h"
#include "platform/Win32.h"

namespace ui {

namespace {

FormStyle barStyle()
{
    FormStyle style;
    style.className = "TFrameWindow";
    style.caption = false;
    style.background = frameRed;
    // As the overlay: never the active window, so that Wine without a virtual desktop keeps
    // it as its own window and hides it at once.
    style.takesActivation = false;
    style.passesInput = true;
    // Placed in real pixels, as the overlay and the rectangles it frames.
    style.dpi = DpiScope::perMonitor;
    return style;
}

bool meets(const Rect& a, const Rect& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

BOOL CALLBACK paintNow(HWND window, LPARAM)
{
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

}  // namespace

FrameWindow::Bar::Bar() : Form(barStyle()) {}

FrameWindow::FrameWindow()
{
    // Known to the application before the window they go below first asks for its place
    // among the topmost windows: while another program is active the topmost windows step
    // back in the order they became known, and return in that order, so the window above
    // ends above the bars both times.
    for (Bar& bar : bars_) Application::instance().trackTopmost(bar);
}

void FrameWindow::show(const std::array<Rect, 4>& bars)
{
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const Rect& r = bars[i];
        if (r.width <= 0 || r.height <= 0) {
            bars_[i].hide();
            continue;
        }
        // Topmost and placed in one call; the window they go below is raised after them.
        // (Placed after that window instead, Wine leaves some bars above it, and stacks a
        // bar shown without a change of place where it was made, above it too.)
        SetWindowPos(bars_[i].handle(), HWND_TOPMOST, r.left, r.top, r.width, r.height,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
        UpdateWindow(bars_[i].handle());  // red now, within the caller's step
    }
    shown_ = true;
}

void FrameWindow::hide()
{
    if (!shown_) return;
    for (Bar& bar : bars_) bar.hide();
    shown_ = false;
}

bool FrameWindow::hideWhereItMeets(const Rect& area)
{
    if (!shown_) return false;
    std::array<Rect, 4> covered;
    bool met = false;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        covered[i] = bars_[i].visible() ? bars_[i].bounds() : Rect{};
        met = met || meets(covered[i], area);
    }
    if (!met) return false;
    hide();
    // A read from the screen returns once the window system has taken the bars off it
    // (under Wine the X server has unmapped them): only then can what lay beneath be
    // painted where they were.
    GetPixel(owners::WindowDC(nullptr).get(), covered[0].left, covered[0].top);
    // What the bars covered is painted again: every window there is told so (a window of
    // another thread paints on its own, without being waited for), and this thread's
    // windows paint now.
    for (const Rect& r : covered) {
        RECT native = toRECT(r);
        if (r.width > 0) RedrawWindow(nullptr, &native, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    EnumThreadWindows(GetCurrentThreadId(), paintNow, 0);
    return true;
}

bool FrameWindow::holds(NativeWindow window) const
{
    for (const Bar& bar : bars_)
        if (bar.handle() == window) return true;
    return false;
}

}  // namespace ui
