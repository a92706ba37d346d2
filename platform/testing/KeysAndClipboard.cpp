#include "KeysAndClipboard.h"

#include <cstring>
#include <vector>

#include "WineTest.h"
#include "platform/Win32.h"

namespace wine_test {

namespace {

INPUT keyEvent(unsigned key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    bool extended = key == VK_INSERT || key == VK_DELETE || key == VK_HOME || key == VK_END;
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// The clipboard, opened for reading; another thread may hold it for a moment.
struct OpenedClipboard {
    explicit OpenedClipboard(HWND owner = nullptr)
    {
        for (int i = 0; i < 100 && !opened; ++i) {
            opened = OpenClipboard(owner) != FALSE;
            if (!opened) Sleep(10);
        }
    }
    ~OpenedClipboard()
    {
        if (opened) CloseClipboard();
    }
    bool opened = false;
};

}  // namespace

void pressCombination(std::initializer_list<unsigned> modifiers, unsigned key)
{
    std::vector<INPUT> inputs;
    for (unsigned modifier : modifiers) inputs.push_back(keyEvent(modifier, false));
    inputs.push_back(keyEvent(key, false));
    inputs.push_back(keyEvent(key, true));
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) inputs.push_back(keyEvent(*it, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool movePointerByInput(int x, int y)
{
    // Absolute input is in 1/65536 of the virtual screen; the system takes the pixel the
    // scaled value falls in, so each coordinate aims at its pixel's start, rounded up.
    int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    auto scaled = [](int offset, int extent) { return static_cast<LONG>((offset * 65536LL + extent - 1) / extent); };
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = scaled(x - left, width);
    move.mi.dy = scaled(y - top, height);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    // As with a set position, the system may still deliver an earlier one after the move:
    // wait until the new one has held for a moment, moving again when it was overridden.
    int steady = 0;
    for (int i = 0; i < 200 && steady < 3; ++i) {
        POINT p;
        GetCursorPos(&p);
        if (i > 0 && p.x == x && p.y == y) {
            ++steady;
        } else {
            steady = 0;
            SendInput(1, &move, sizeof(INPUT));
        }
        pumpMessages(10);
    }
    return steady == 3;
}

void leftButtonByInput(bool down)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof(INPUT));
    pumpMessages(60);
}

void clickByInput()
{
    // A finger holds the button down for a moment; the window sees the press before the release.
    leftButtonByInput(true);
    leftButtonByInput(false);
}

bool pumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (condition()) return true;
        pumpMessages(20);
    }
    return condition();
}

Text clipboardBytes()
{
    OpenedClipboard clipboard;
    HANDLE data = clipboard.opened ? GetClipboardData(CF_TEXT) : nullptr;
    if (!data) return "(none)";
    Text text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
    return text;
}

std::wstring clipboardUnicode()
{
    OpenedClipboard clipboard;
    HANDLE data = clipboard.opened ? GetClipboardData(CF_UNICODETEXT) : nullptr;
    if (!data) return L"(none)";
    std::wstring text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
    return text;
}

std::vector<unsigned> clipboardFormats()
{
    OpenedClipboard clipboard;
    std::vector<unsigned> formats;
    if (!clipboard.opened) return formats;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) formats.push_back(format);
    return formats;
}

unsigned long clipboardLocale()
{
    OpenedClipboard clipboard;
    HANDLE data = clipboard.opened ? GetClipboardData(CF_LOCALE) : nullptr;
    if (!data) return 0;
    LCID locale = *static_cast<const LCID*>(GlobalLock(data));
    GlobalUnlock(data);
    return locale;
}

void putOnClipboard(const Text& text)
{
    // A window of our own owns the contents: with no owner the system refuses them.
    static HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    OpenedClipboard clipboard(owner);
    if (!clipboard.opened) return;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
}

}  // namespace wine_test
