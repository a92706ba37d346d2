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
    UpdateWindow(window);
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

void FrameWindow::show(const std::array<Rect, 4>& bars, NativeWindow above)
{
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        HWND bar = bars_[i].handle();
        const Rect& r = bars[i];
        if (r.width <= 0 || r.height <= 0) {
            bars_[i].hide();
            continue;
        }
        // Below a topmost window a window stays as topmost as it was (Wine does not make it
        // topmost there), and while another program was active the bars stepped back.
        if (!(GetWindowLongW(bar, GWL_EXSTYLE) & WS_EX_TOPMOST)) bars_[i].bringToTopmost();
        SetWindowPos(bar, above, r.left, r.top, r.width, r.height,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
        UpdateWindow(bar);  // red now, within the caller's step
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
    bool met = false;
    for (const Bar& bar : bars_) met = met || (bar.visible() && meets(bar.bounds(), area));
    if (!met) return false;
    hide();
    // The window system tells this thread's windows what to paint again only while it
    // looks at the thread's messages; those of other threads paint on their own.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_PAINT);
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
