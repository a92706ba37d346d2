/*
 * Registers one system-wide key combination against a hidden message window, whose WM_HOTKEY
 * procedure finds the owning HotKey and calls pressed. setRegistered adds MOD_NOREPEAT; pressed
 * runs onPressed through the application's guard only while registered.
 */
#include "HotKey.h"

#include "Application.h"
#include "platform/Win32.h"

namespace ui {

namespace {

const int hotKeyId = 1;  // one combination per hot key window

LRESULT CALLBACK hotKeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HOTKEY && wParam == hotKeyId) {
        if (auto* hotKey = messageWindowOwner<HotKey>(window)) hotKey->pressed();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HotKey::HotKey(unsigned modifiers, unsigned virtualKey) : modifiers_(modifiers), virtualKey_(virtualKey) {}

HotKey::~HotKey() { setRegistered(false); }

bool HotKey::setRegistered(bool registered)
{
    // Asking for the state it already has succeeds without a system call.
    if (registered == registered_) return true;
    // Its window is made at the first registration rather than at start-up.
    if (!window_) window_ = owners::OwnedWindow(createMessageWindow(L"THotKeyWindow", hotKeyWindowProc, this));
    if (registered)
        registered_ = RegisterHotKey(window_.get(), hotKeyId, modifiers_ | MOD_NOREPEAT, virtualKey_) != FALSE;
    else registered_ = !UnregisterHotKey(window_.get(), hotKeyId);
    return registered_ == registered;
}

void HotKey::pressed()
{
    if (registered_ && onPressed) Application::instance().guard(onPressed, &onPressed);
}

}  // namespace ui
