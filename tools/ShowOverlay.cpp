// For the run script's screenshots: switches tracking on in the running program (a click
// of its tracking button), puts the Notepad window that the script started beside the
// program's main window, and rests the pointer over Notepad's text, so that the overlay
// describes another program's window. Exit code 0 when the overlay came up.
// It prints two ImageMagick crop geometries (WxH+X+Y) for the README's pictures: the main
// window, then the main window, Notepad and the overlay together, each with a margin.
// usage: ShowOverlay.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "ChildOfClass.h"

namespace {

constexpr int margin = 8;

HWND waitForTopLevel(const wchar_t* windowClass, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        HWND window = FindWindowW(windowClass, nullptr);
        if (window && IsWindowVisible(window)) return window;
        Sleep(100);
    }
    return nullptr;
}

// The overlay: the program's borderless window, shown on the screen below the pointer's
// resting place.
HWND waitForOverlay(POINT restingAt, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 100) {  // it shows after two ticks
        Sleep(100);
        HWND overlay = FindWindowW(L"TForm", L"");
        RECT o;
        if (overlay && IsWindowVisible(overlay) && GetWindowRect(overlay, &o) && o.left < GetSystemMetrics(SM_CXSCREEN) &&
            o.right > o.left && o.top > restingAt.y) {
            return overlay;
        }
    }
    return nullptr;
}

RECT boundsOf(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT unionOf(RECT a, RECT b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

void printCrop(RECT r)
{
    int left = std::max(0L, r.left - margin), top = std::max(0L, r.top - margin);
    int right = std::min<long>(GetSystemMetrics(SM_CXSCREEN), r.right + margin);
    int bottom = std::min<long>(GetSystemMetrics(SM_CYSCREEN), r.bottom + margin);
    std::printf("%dx%d+%d+%d\n", right - left, bottom - top, left, top);
}

}  // namespace

int main()
{
    HWND main = FindWindowW(L"TForm1", L"Trelvix");
    HWND button = main ? childOfClass(main, L"TButton") : nullptr;
    HWND notepad = waitForTopLevel(L"Notepad", 20000);
    HWND text = notepad ? childOfClass(notepad, L"Edit") : nullptr;
    if (!button || !text) return 1;

    RECT program = boundsOf(main);
    int height = program.bottom - program.top;
    SetWindowPos(notepad, HWND_TOP, program.right + 12, program.top, height * 2, height, SWP_NOACTIVATE);
    SendMessageW(button, BM_CLICK, 0, 0);
    RECT r = boundsOf(text);
    POINT rest{r.left + 24, r.top + 12};
    SetCursorPos(rest.x, rest.y);
    HWND overlay = waitForOverlay(rest, 5000);
    if (!overlay) return 1;
    Sleep(300);
    printCrop(program);
    printCrop(unionOf(unionOf(program, boundsOf(notepad)), boundsOf(overlay)));
    return 0;
}
