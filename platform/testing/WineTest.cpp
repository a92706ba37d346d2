#include "WineTest.h"

#include "platform/Timer.h"
#include "platform/Win32.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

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

MessageBoxWatcher::MessageBoxWatcher(const Text& caption, int closeAfterMs, int timeoutMs,
                                     std::function<void()> whileOpen)
    : caption_(caption), closeAfterMs_(closeAfterMs), whileOpen_(std::move(whileOpen)), timeoutMs_(timeoutMs), thread_([this] { watch(); })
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
            if (whileOpen_) whileOpen_();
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

namespace {

LRESULT CALLBACK testWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TestWindow::TestWindow(const char* className, const Text& text, const Rect& rect, Colour fill, HWND parent,
                       unsigned long style)
{
    WNDCLASSA existing{};
    if (!GetClassInfoA(GetModuleHandleA(nullptr), className, &existing)) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = testWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = CreateSolidBrush(toColorRef(fill));
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = className;
        RegisterClassA(&windowClass);
    }
    DWORD bits = style ? style : (parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE);
    window_ = CreateWindowExA(0, className, text.c_str(), bits, rect.left, rect.top, rect.width, rect.height, parent,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(window_);
}

TestWindow::~TestWindow()
{
    if (window_) DestroyWindow(window_);
}

void movePointer(int x, int y)
{
    // The system may still deliver an earlier pointer position after the move: wait
    // until the new one has held for a moment, moving again when it was overridden.
    int steady = 0;
    for (int i = 0; i < 200 && steady < 3; ++i) {
        POINT p;
        GetCursorPos(&p);
        if (p.x == x && p.y == y) {
            ++steady;
        } else {
            steady = 0;
            SetCursorPos(x, y);
        }
        pumpMessages(10);
    }
}

std::vector<Colour> screenPixels(const Rect& area)
{
    HDC screen = GetDC(nullptr);  // virtual screen coordinates on every monitor, also under Wine
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), area.width, -area.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, area.width, area.height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    std::vector<Colour> pixels;
    auto* p = static_cast<const unsigned char*>(bits);
    for (int i = 0; i < area.width * area.height; ++i) pixels.push_back({p[4 * i + 2], p[4 * i + 1], p[4 * i]});
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

HeldTicks::HeldTicks() { ui::Timer::holdAllTicks(true); }
HeldTicks::~HeldTicks() { ui::Timer::holdAllTicks(false); }

ShortcutRead readShortcut(const Text& fileName)
{
    ShortcutRead read;
    if (GetFileAttributesA(fileName.c_str()) == INVALID_FILE_ATTRIBUTES) return read;
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, reinterpret_cast<void**>(&link));
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, fileName.c_str(), -1, wide, MAX_PATH);
    read.exists = SUCCEEDED(file->Load(wide, STGM_READ));
    char text[1024] = {};
    link->GetPath(text, sizeof(text), nullptr, SLGP_RAWPATH);
    read.path = text;
    text[0] = '\0';
    link->GetWorkingDirectory(text, sizeof(text));
    read.workingDirectory = text;
    text[0] = '\0';
    link->GetDescription(text, sizeof(text));
    read.description = text;
    file->Release();
    link->Release();
    return read;
}

}  // namespace wine_test
