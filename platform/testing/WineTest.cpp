#include "WineTest.h"

#include "platform/Win32.h"

namespace wine_test {

void pumpMessages(int milliseconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (std::chrono::steady_clock::now() < end);
}

MessageBoxWatcher::MessageBoxWatcher(const Text& caption, int closeAfterMs, int timeoutMs)
    : caption_(caption), closeAfterMs_(closeAfterMs), timeoutMs_(timeoutMs), thread_([this] { watch(); })
{
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

bool MessageBoxWatcher::finish()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return boxes_ > 0;
}

namespace {

struct BoxContents {
    Text text;
    bool icon = false;
};

BOOL CALLBACK readChild(HWND child, LPARAM context)
{
    auto* contents = reinterpret_cast<BoxContents*>(context);
    char name[32] = {};
    GetClassNameA(child, name, sizeof(name));
    if (lstrcmpiA(name, "Static") != 0) return TRUE;
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        contents->icon = true;
        return TRUE;
    }
    char text[1024] = {};
    GetWindowTextA(child, text, sizeof(text));
    if (text[0] && contents->text.empty()) contents->text = text;
    return TRUE;
}

}  // namespace

void MessageBoxWatcher::watch()
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        HWND box = FindWindowA("#32770", caption_.c_str());
        if (!box) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(closeAfterMs_));
        if (boxes_ == 0) {
            BoxContents contents;
            EnumChildWindows(box, readChild, reinterpret_cast<LPARAM>(&contents));
            text_ = contents.text;
            stopIcon_ = contents.icon;
            onlyOk_ = GetDlgItem(box, IDOK) && !GetDlgItem(box, IDCANCEL) && !GetDlgItem(box, IDYES) &&
                      !GetDlgItem(box, IDNO);
            HWND owner = GetWindow(box, GW_OWNER);
            ownerDisabled_ = owner && !IsWindowEnabled(owner);
        }
        ++boxes_;
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
        while (IsWindow(box)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Rect screenRect(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Rect rectInParent(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::string className(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

}  // namespace wine_test
