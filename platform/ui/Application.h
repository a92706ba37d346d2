// The application object: COM for the user-interface thread, the program's title, the
// hidden application window that carries the taskbar entry and owns every form, the
// standard error box, and the message loop.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Owners.h"
#include "platform/Text.h"
#include "platform/WindowsTypes.h"

// The running program's full path. Outside the namespace: it is no part of the
// component layer, and window-free code asks for it too.
WidePath programPath();

namespace ui {

class Form;

// An object whose address names one handler for Application::guard, for a handler that
// is no lasting std::function (a lambda made where it is called). Each key is a handler
// of its own (every object has an address of its own, an empty one too), so an object
// with several such handlers keeps one key for each.
struct HandlerKey {};

class Application {
public:
    // Initialises COM as a single-threaded apartment; released by the destructor.
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& instance();

    // The executable's file name cut at its first full stop, letters after the first in
    // lower case. Shown as Unicode; this is its code page 936 form.
    Text title() const;

    // The owner of every form; its caption is the title, so the taskbar shows the title.
    NativeWindow windowHandle() const { return window_.get(); }

    // Runs an event handler: an error ends the handler and is shown in the error box; the
    // program goes on. True when the handler ran to its end. While the box of one
    // handler's error is open (its timer ticks on), further errors of that same handler are
    // not shown again, or a tick failing at every tick would open box inside box until the
    // stack ran out; other handlers' errors still show, also another handler of the same
    // object. The caller names the handler by key, and there is no default: the address of
    // the std::function it is kept in where that lives on (a timer's onTimer, a button's
    // onClick), or else an object of the caller's that lives on (a form for its painting, a
    // HandlerKey). The address of the std::function passed here would not do: a lambda made
    // for the call is a new one at every call, and its errors would nest again.
    bool guard(const std::function<void()>& handler, const void* key);
    bool guard(const std::function<void()>& handler, std::nullptr_t) = delete;

    // The standard error box: modal, stop icon, OK button, the title as its caption.
    void showError(const Text& message);

    // Shows the main form and runs the message loop until that form is closed.
    int run(Form& mainForm);

    // Forms that are made topmost lose that placement while another program is active.
    void trackTopmost(Form& form);
    void forgetTopmost(Form& form);
    void applicationActivated(bool active);

    Form* mainForm() const { return mainForm_; }

private:
    WidePath title_;
    owners::ComApartment com_;
    owners::OwnedWindow window_;
    Form* mainForm_ = nullptr;
    std::vector<Form*> topmostCandidates_;
    std::vector<Form*> normalisedTopmost_;
    std::vector<const void*> handlersShowingErrors_;  // the keys of the handlers whose box is open now
};

}  // namespace ui
