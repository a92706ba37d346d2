/*
 * Registers a system-wide key combination and runs a handler when it is pressed. A HotKey makes
 * its own hidden message-only window at the first registration, from a class registered once, and
 * stores itself in the window's user data. The window procedure reads that pointer back on
 * WM_HOTKEY and calls pressed, which runs onPressed through the application's guard only while
 * registered.
 */
#include "HotKey.h"

#include "Application.h"
#include "Owners.h"
#include "Win32.h"

namespace ui {

namespace {

const int hotKeyId = 1;  // one combination per hot key window

LRESULT CALLBACK hotKeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HOTKEY && wParam == hotKeyId) {
        auto* hotKey = reinterpret_cast<HotKey*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        // The pointer is null until setRegistered has stored it.
        if (hotKey) hotKey->pressed();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

const char* hotKeyWindowClass()
{
    static const char* name = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = hotKeyWindowProc;
        windowClass.hInstance = programInstance();
        windowClass.lpszClassName = "THotKeyWindow";
        RegisterClassA(&windowClass);
        return "THotKeyWindow";
    }();
    return name;
}

}  // namespace

HotKey::HotKey(unsigned modifiers, unsigned virtualKey) : modifiers_(modifiers), virtualKey_(virtualKey) {}

HotKey::~HotKey()
{
    // The registration is tied to the window, so it is dropped before the window is destroyed.
    setRegistered(false);
    if (window_) DestroyWindow(window_);
}

bool HotKey::setRegistered(bool registered)
{
    // Asking for the state already held succeeds without making a window.
    if (registered == registered_) return true;
    // A message-only window of its own, made at the first registration rather than at
    // start-up: the notification reaches it whatever has the focus.
    if (!window_) {
        window_ = checked(CreateWindowExA(0, hotKeyWindowClass(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          programInstance(), nullptr));
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // MOD_NOREPEAT stops a held key from sending repeated notifications.
    if (registered) registered_ = RegisterHotKey(window_, hotKeyId, modifiers_ | MOD_NOREPEAT, virtualKey_) != FALSE;
    else registered_ = !UnregisterHotKey(window_, hotKeyId);
    return registered_ == registered;
}

void HotKey::pressed()
{
    if (registered_ && onPressed) Application::instance().guard(onPressed);
}

}  // namespace ui
