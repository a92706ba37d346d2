// A top-level window of the program. It paints its graphic controls (labels, the image)
// itself, in creation order, and routes mouse enter, leave and click to them; windowed
// controls (edit boxes, the memo, the button) are child windows of it.
#pragma once

#include <vector>

#include "platform/Graphics.h"
#include "platform/Owners.h"
#include "platform/Text.h"
#include "platform/WindowsTypes.h"
#include "platform/system/DpiAwareness.h"

namespace ui {

class GraphicControl;
class WindowedControl;

struct FormStyle {
    const char* className = "TForm";
    bool caption = true;          // caption bar, fixed single border, system menu, minimise box
    bool mainWindow = false;      // closing it ends the message loop
    // False: shown, and clicked, without taking the activation from the active window.
    bool takesActivation = true;
    // True: layered and transparent, so that every window lookup, of every thread and
    // process, and every click pass through it to the window beneath; a tool window, never
    // on the taskbar.
    bool passesInput = false;
    // The awareness the window is made with: a system-aware form is laid out once for the
    // system's density; a per-monitor one sees real pixels on every monitor. Set for the
    // creation explicitly (Wine reads a window made without one as per-monitor).
    DpiScope dpi = DpiScope::system;
    Colour background = colours::white;
    // Caption, place and client size given at creation, so that the form needs no new
    // caption, move or resize before it first shows. The client size is a 96-dpi size,
    // scaled to the screen; an empty one makes an empty window.
    const char* text = "";
    Point position;
    Size clientSize;
};

class Form {
public:
    explicit Form(const FormStyle& style);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    NativeWindow handle() const { return window_.get(); }

    // Outer rectangle in screen pixels, as the window system last reported it.
    Rect bounds() const;
    void setBounds(const Rect& outer);
    void setLeft(int left);
    void moveTo(int left, int top);
    void setOuterSize(int width, int height);
    Size clientSize() const;
    // Sets the outer size so that the client area has this size.
    void setClientSize(int width, int height);
    void setCaption(const Text& caption);

    void show();  // a normal show: it also activates the form, unless it takes no activation
    virtual void hide();
    bool visible() const;
    void bringToTopmost();  // above every non-topmost window, without activating

    // Scales a 96-dpi layout value to this screen.
    int scaled(int value) const;
    Rect scaled(const Rect& rect) const;

    // The free integer every component carries.
    int tag = 0;

    // Called by controls.
    void addGraphic(GraphicControl& control);
    void addWindowed(WindowedControl& control);
    void invalidate(const Rect& clientRect);
    void updateCursor();  // shows the cursor of the control under the pointer

    // The window procedure's entry into the form.
    MessageResult dispatch(unsigned message, MessageWParam wParam, MessageLParam lParam);

protected:
    // Paints the client area; the default paints the graphic controls over the background.
    virtual void paint(NativeDC dc, const Rect& area);

private:
    // The steps of dispatch, one per message it handles itself.
    void readBounds();
    void paintNow();  // WM_PAINT
    void paintBuffered(NativeDC dc, const NativeRect& dirty, Size size);
    void buttonClicked(NativeWindow child);
    void mouseMoved(Point p);
    void mouseLeft();
    void mousePressed(Point p);
    void mouseReleased(Point p);
    void activated(bool active);  // WM_ACTIVATE: keeps or gives back the focus
    GraphicControl* graphicAt(Point p) const;
    bool setCursorForClient();

    FormStyle style_;
    owners::OwnedWindow window_;
    Rect bounds_;
    std::vector<GraphicControl*> graphics_;
    std::vector<WindowedControl*> windowed_;
    GraphicControl* hovered_ = nullptr;
    GraphicControl* pressed_ = nullptr;
    bool trackingLeave_ = false;
    NativeWindow lastFocus_ = nullptr;
};

}  // namespace ui
