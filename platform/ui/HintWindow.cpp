#include "HintWindow.h"

#include <algorithm>

#include "platform/Win32.h"
#include "platform/system/Monitors.h"

namespace ui {

namespace {

const int padding = 4;       // between the border and the text
const int belowPointer = 20;  // below the pointer's hot spot, clear of the arrow

FormStyle hintStyle()
{
    FormStyle style;
    style.className = "THintWindow";
    style.caption = false;
    style.takesActivation = false;
    style.background = fromColorRef(GetSysColor(COLOR_INFOBK));
    return style;
}

}  // namespace

HintWindow::HintWindow() : Form(hintStyle()), font_(createFont(windowFont(), screenPixelsPerInch())) {}

Size HintWindow::textSize() const
{
    owners::WindowDC screen(nullptr);
    HGDIOBJ before = SelectObject(screen.get(), font_.get());
    std::wstring wide = toUnicode(text_);
    RECT r{0, 0, 0, 0};
    DrawTextW(screen.get(), wide.c_str(), static_cast<int>(wide.size()), &r, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(screen.get(), before);
    return {r.right - r.left, r.bottom - r.top};
}

void HintWindow::showBelow(Point pointer, const Text& text)
{
    text_ = text;
    Size inside = textSize();
    Size size{inside.width + 2 * (padding + 1), inside.height + 2 * (padding + 1)};  // and a 1-pixel border
    Rect monitor = monitorAt(pointer);
    int left = std::max(monitor.left, std::min(pointer.x, monitor.left + monitor.width - size.width));
    int top = pointer.y + belowPointer;
    if (top + size.height > monitor.top + monitor.height) top = pointer.y - size.height;  // above, at the bottom edge
    setBounds({left, top, size.width, size.height});
    // The window's text is what it shows, so that a screen reader can read it as the name.
    setCaption(text);
    InvalidateRect(handle(), nullptr, TRUE);
    bringToTopmost();
    bool wasShown = visible();
    show();
    // Screen readers learn of a tooltip by its show event. Windows (and Wine 10) raise one
    // for every window that comes into sight, Wine 8 none: the tooltip raises its own too,
    // after it shows, so a reader there may hear of it twice.
    if (!wasShown) NotifyWinEvent(EVENT_OBJECT_SHOW, handle(), OBJID_WINDOW, CHILDID_SELF);
}

void HintWindow::paint(HDC dc, const Rect& area)
{
    RECT all = toRECT(area);
    FillRect(dc, &all, owners::solidBrush(fromColorRef(GetSysColor(COLOR_INFOBK))).get());
    FrameRect(dc, &all, owners::solidBrush(fromColorRef(GetSysColor(COLOR_INFOTEXT))).get());
    int saved = SaveDC(dc);
    SelectObject(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    RECT box{padding + 1, padding + 1, area.width - padding - 1, area.height - padding - 1};
    std::wstring wide = toUnicode(text_);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box, DT_NOPREFIX);
    RestoreDC(dc, saved);
}

}  // namespace ui
