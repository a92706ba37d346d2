/*
 * Drives the real window system under Wine for tests. A message pump and a pointer mover wait on
 * the system's own state rather than fixed delays. A watcher thread finds a message box by
 * caption, records what the first box showed, then clicks OK on each box; its fields are written
 * by that thread and are sound to read once finish has joined it. Other functions read windows
 * back through the Unicode API, make test windows, capture screen pixels, hold program timers,
 * read shell shortcuts and ask ntdll for Wine's version.
 */
#include "WineTest.h"

#include "platform/ui/OverlayWindow.h"
#include "platform/Owners.h"
#include "platform/ui/Timer.h"
#include "platform/Win32.h"
#include "platform/ui/ScreenCapture.h"
#include "platform/ui/TimerSeam.h"

#include <cstdlib>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

namespace wine_test {

void pumpMessages(int milliseconds)
{
    // The deadline is fixed once, and the do-while makes at least one pass even for 0 ms.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // With no handles this waits up to 10 ms for new input, so an idle loop does not spin.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (std::chrono::steady_clock::now() < end);
}

// Members initialise in declaration order and thread_ is declared last, so every field is set
// before watch starts.
MessageBoxWatcher::MessageBoxWatcher(const Text& caption, int closeAfterMs, int timeoutMs,
                                     std::function<void()> whileOpen)
    : caption_(caption), closeAfterMs_(closeAfterMs), whileOpen_(std::move(whileOpen)), timeoutMs_(timeoutMs), thread_([this] { watch(); })
{
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    // The loop sees stop_ at its next check. A box already found is still closed before the thread
    // ends.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

bool MessageBoxWatcher::finish()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    // Read after the join, so it counts every box the thread handled.
    return boxes_ > 0;
}

namespace {

struct BoxContents {
    Text text;
    bool stopIcon = false;
};

BOOL CALLBACK readChild(HWND child, LPARAM context)
{
    auto* contents = reinterpret_cast<BoxContents*>(context);
    // Only Static children carry a message box's icon and text; buttons and others are skipped.
    if (lstrcmpiW(toUnicode(className(child)).c_str(), L"Static") != 0) return TRUE;
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        // The box shows the system's shared icon, the very handle this process loads.
        auto shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        contents->stopIcon = shown && shown == LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_HAND));
        return TRUE;
    }
    Text text = windowText(child);
    // The first non-empty text is kept, so a later static cannot replace the message.
    if (!text.empty() && contents->text.empty()) contents->text = text;
    return TRUE;
}

}  // namespace

void MessageBoxWatcher::watch()
{
    // One deadline bounds the whole watch, however many boxes come.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        // "#32770" is the dialog class that message boxes use; the caption must match exactly.
        HWND box = FindWindowW(L"#32770", toUnicode(caption_).c_str());
        if (!box) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        // The box stays open this long, so the code that showed it sits inside its modal loop
        // meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(closeAfterMs_));
        // Only the first box is read and given to whileOpen; later boxes are just counted and
        // closed.
        if (boxes_ == 0) {
            BoxContents contents;
            EnumChildWindows(box, readChild, reinterpret_cast<LPARAM>(&contents));
            text_ = contents.text;
            stopIcon_ = contents.stopIcon;
            onlyOk_ = GetDlgItem(box, IDOK) && !GetDlgItem(box, IDCANCEL) && !GetDlgItem(box, IDYES) &&
                      !GetDlgItem(box, IDNO);
            HWND owner = GetWindow(box, GW_OWNER);
            // A box whose owner is disabled while it is up counts as modal.
            ownerDisabled_ = owner && !IsWindowEnabled(owner);
            if (whileOpen_) whileOpen_();
        }
        ++boxes_;
        // Posted rather than sent, so the watcher never blocks on the box's thread. A BN_CLICKED
        // command with the OK button's handle acts as a click on OK.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
        while (IsWindow(box)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Rect screenRect(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return fromRECT(r);
}

Rect rectInParent(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    // Maps both corners of the RECT from screen coordinates into the parent's client coordinates.
    // A window with no parent keeps screen coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return fromRECT(r);
}

LOGFONTW fontOf(HWND window)
{
    LOGFONTW lf{};
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    // When the window reports no font, GetObjectW fails and the structure stays all zero.
    GetObjectW(font, sizeof(lf), &lf);
    return lf;
}

std::string className(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return fromUnicode(name);
}

Text windowText(HWND window)
{
    // One more than the length, for the terminator. The resize keeps only the characters
    // GetWindowTextW copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return fromUnicode(text);
}

namespace {

LRESULT CALLBACK testWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only default handling: the window is painted with the class background brush.
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TestWindow::TestWindow(const char* className, const Text& text, const Rect& rect, Colour fill, HWND parent,
                       DWORD style)
    : TestWindow(toUnicode(className), toUnicode(text), rect, fill, parent, style)
{
}

TestWindow::TestWindow(const std::wstring& name, const std::wstring& text, const Rect& rect, Colour fill,
                       HWND parent, DWORD style)
{
    registerClassOnce(name.c_str(), [&](WNDCLASSW& windowClass) {
        windowClass.lpfnWndProc = testWindowProc;
        // The fill colour becomes the class background brush, which default painting uses.
        windowClass.hbrBackground = CreateSolidBrush(toColorRef(fill));
        windowClass.hCursor = LoadCursorW(nullptr, systemCursor(IDC_ARROW));
    });
    // Style 0 picks a default: a visible child when there is a parent, else a visible popup.
    DWORD bits = style ? style : (parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE);
    window_ = owners::OwnedWindow(owners::checked(CreateWindowExW(0, name.c_str(), text.c_str(), bits, rect.left, rect.top,
                                                          rect.width, rect.height, parent, nullptr,
                                                          GetModuleHandleW(nullptr), nullptr)));
    // Paints at once, so the fill is on screen before a test reads pixels.
    UpdateWindow(handle());
}

void movePointer(int x, int y)
{
    // The system may still deliver an earlier pointer position after the move: wait
    // until the new one has held for a moment, moving again when it was overridden.
    int steady = 0;
    // At most 200 rounds, each pumping for about 10 ms (about 2 s). The loop ends once the
    // position has matched three checks in a row.
    for (int i = 0; i < 200 && steady < 3; ++i) {
        POINT p;
        GetCursorPos(&p);
        if (p.x == x && p.y == y) {
            ++steady;
        } else {
            steady = 0;
            // An overridden position resets the count and is set again.
            SetCursorPos(x, y);
        }
        pumpMessages(10);
    }
}

std::vector<Colour> screenPixels(const Rect& area)
{
    ui::DisplayContext screen;
    owners::MemoryDC memory(screen.dc());
    BITMAPINFO info{};
    // A negative height makes the DIB top-down, so row 0 is the top row. The pixels are 32-bit
    // BI_RGB.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), area.width, -area.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    memory.selectBitmap(owners::Bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    BitBlt(memory.get(), 0, 0, area.width, area.height, screen.dc(), area.left, area.top, SRCCOPY);
    // Makes sure the blit has reached bits before they are read.
    GdiFlush();
    std::vector<Colour> pixels;
    auto* p = static_cast<const unsigned char*>(bits);
    // Pixel i is bytes 4i to 4i+3 in blue, green, red order, so red is at 4i+2. A 2 x 1 area gives
    // its two colours left to right.
    for (int i = 0; i < area.width * area.height; ++i) pixels.push_back({p[4 * i + 2], p[4 * i + 1], p[4 * i]});
    return pixels;
}

HeldTicks::HeldTicks() { seams::holdAllTicks(true); }
HeldTicks::~HeldTicks() { seams::holdAllTicks(false); }

ShortcutRead readShortcut(const WidePath& fileName)
{
    ShortcutRead read;
    // A missing file gives exists false and empty fields, without creating any COM object.
    if (GetFileAttributesW(fileName.c_str()) == INVALID_FILE_ATTRIBUTES) return read;
    owners::ComPtr<IShellLinkW> link;
    owners::ComPtr<IPersistFile> file;
    CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.outAsVoid());
    owners::failIfNotCreated(link.get());  // a failed creation leaves the pointer null
    link->QueryInterface(IID_IPersistFile, file.outAsVoid());
    owners::failIfNotCreated(file.get());
    // exists means the file loaded as a link, not merely that it is on disk.
    read.exists = SUCCEEDED(file->Load(fileName.c_str(), STGM_READ));
    wchar_t text[1024] = {};
    // The target as the link's item list names it, in Unicode. (A link also keeps a copy
    // of the path in the system's code page, for old readers; Wine's GetPath answers
    // from that copy, which turns a character the code page lacks into "?".)
    PIDLIST_ABSOLUTE items = nullptr;
    if (SUCCEEDED(link->GetIDList(&items)) && items) {
        if (SHGetPathFromIDListW(items, text)) read.path = text;
        // The shell allocated the item list; CoTaskMemFree releases it.
        CoTaskMemFree(items);
    }
    // GetPath with the raw path is used only when the item list gave no path.
    if (read.path.empty()) {
        link->GetPath(text, 1024, nullptr, SLGP_RAWPATH);
        read.path = text;
    }
    // The buffer is cleared before each read, so a call that writes nothing leaves an empty field,
    // not the last value.
    text[0] = L'\0';
    link->GetWorkingDirectory(text, 1024);
    read.workingDirectory = text;
    text[0] = L'\0';
    link->GetDescription(text, 1024);
    read.description = fromUnicode(text);
    return read;
}

int wineMajorVersion()
{
    // Wine's ntdll says its version; Windows' has no such export.
    using GetVersion = const char*(__cdecl*)();
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto version = ntdll ? reinterpret_cast<GetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")))
                         : nullptr;
    // atoi reads the leading number, so "10.0" gives 10. Without the export, as on Windows, the
    // result is 0.
    return version ? std::atoi(version()) : 0;
}

}  // namespace wine_test
