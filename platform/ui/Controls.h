// The controls the main window is built from. Positions are 96-dpi client coordinates of
// the form; the form scales them to the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Owners.h"
#include "platform/Text.h"
#include "platform/WindowsTypes.h"

namespace ui {

class Form;

enum class Cursor { arrow, hand };

// Drawn by its form; takes mouse enter, leave and click from it.
class GraphicControl {
public:
    GraphicControl(Form& form, const Rect& bounds);
    virtual ~GraphicControl() = default;

    Rect bounds() const { return bounds_; }  // client pixels of the form, scaled
    virtual void paint(NativeDC dc) = 0;
    void invalidate();

    Cursor cursor() const { return cursor_; }
    // Takes effect at once when the pointer is over the control.
    void setCursor(Cursor cursor);

    std::function<void()> onClick;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseLeave;

private:
    Form& form_;
    Rect bounds_;
    Cursor cursor_ = Cursor::arrow;
};

struct LabelStyle {
    enum class Align { left, centre } align = Align::left;
    bool centreVertically = false;
    bool transparent = false;
    Colour background = colours::white;  // for an opaque label
};

// A caption drawn in its box, clipped, not wrapped: line breaks start new lines, tabs
// are expanded, '&' underlines the next character and "&&" shows one ampersand.
class Label : public GraphicControl {
public:
    Label(Form& form, const Rect& bounds, const Text& caption, const FontSpec& font, const LabelStyle& style);
    Label(const Label&) = delete;  // it owns a font and is registered with its form
    Label& operator=(const Label&) = delete;

    const Text& caption() const { return caption_; }
    void setCaption(const Text& caption);
    Colour fontColour() const { return font_.colour; }
    void setFontColour(Colour colour);
    const FontSpec& font() const { return font_; }
    const LabelStyle& style() const { return style_; }

    void paint(NativeDC dc) override;

private:
    Text caption_;
    FontSpec font_;
    LabelStyle style_;
    owners::Font gdiFont_;
};

// A picture stretched over its whole box without keeping its proportions.
class Image : public GraphicControl {
public:
    Image(Form& form, const Rect& bounds);
    // Loads a baseline JPEG from the program's resources (type RCDATA).
    void loadJpegResource(const char* resourceName);
    int pictureWidth() const { return width_; }
    int pictureHeight() const { return height_; }
    void paint(NativeDC dc) override;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> bgrRows_;  // bottom-up rows, 4-byte aligned, as a DIB
};

// A child window of the form.
class WindowedControl {
public:
    virtual ~WindowedControl() = default;
    WindowedControl(const WindowedControl&) = delete;  // it owns a window and a font
    WindowedControl& operator=(const WindowedControl&) = delete;
    NativeWindow handle() const { return window_.get(); }
    Text text() const;
    void setText(const Text& text);
    const FontSpec& font() const { return font_; }

protected:
    WindowedControl(Form& form, const wchar_t* className, const Rect& bounds, NativeStyle style,
                    NativeStyle exStyle, const Text& text, const FontSpec& font);

private:
    FontSpec font_;
    owners::Font gdiFont_;
    owners::OwnedWindow window_;  // after the font: the window goes before the font it uses
};

// Edit boxes select their whole text when they receive the focus from the keyboard, and
// switch on their named input method, where the system has it.
class Edit : public WindowedControl {
public:
    Edit(Form& form, const Rect& bounds, const FontSpec& font, const Text& inputMethod);
    const Text& inputMethod() const { return inputMethod_; }

protected:
    Edit(Form& form, const wchar_t* className, const Rect& bounds, NativeStyle style, const FontSpec& font,
         const Text& inputMethod);

private:
    Text inputMethod_;
};

// Multi-line, wraps long lines, always shows its vertical scroll bar.
class Memo : public Edit {
public:
    Memo(Form& form, const Rect& bounds, const FontSpec& font, const Text& inputMethod);
};

class Button : public WindowedControl {
public:
    Button(Form& form, const Rect& bounds, const Text& caption, const FontSpec& font);
    void setCaption(const Text& caption) { setText(caption); }
    Text caption() const { return text(); }
    void click();  // what a press of the button does
    std::function<void()> onClick;

    // The pointer has rested on the button for the system's hover time; the rest ends when
    // the pointer leaves or a mouse button is pressed on it. Errors show in the error box.
    std::function<void()> onMouseRest;
    std::function<void()> onMouseRestEnd;

    // What the button's window procedure calls.
    void mouseMoved(Point clientPoint);
    void mouseRested();
    void checkPointerStillThere();
    void restEnded(bool pointerLeft);

private:
    bool pointerOnButton() const;

    bool watchingLeave_ = false;   // the system tells when the pointer leaves
    bool waitingForRest_ = false;  // the rest timer runs
    bool resting_ = false;
    bool restEnded_ = false;       // by a press, until the pointer leaves (looked for every 100 ms)
    Point restAnchor_;
};

}  // namespace ui
