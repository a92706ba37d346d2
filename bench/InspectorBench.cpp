// Prints what one inspector tick costs, against the bare system calls the same tick
// needs, measured in the same run:
//   - a resting tick that ends early, against GetCursorPos + WindowFromPoint and the
//     GetWindowRect that tells whether the framed window still lies where it was framed;
//   - a refresh with a five-line description (the overlay pulled in at the right edge,
//     so that every tick redraws), against the same window, text, drawing, frame and
//     memo calls issued in a straight line.
// usage: InspectorBench.exe [iterations]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>

#include "Unit1.h"
#include "bench/PlainWindow.h"
#include "inspector/FrameGeometry.h"
#include "platform/ui/Application.h"
#include "platform/system/SystemInfo.h"
#include "platform/Win32.h"
#include "sysinfo/MemoryReport.h"
#include "platform/ui/TimerSeam.h"

namespace {

double microsecondsPerCall(int iterations, const std::function<void()>& call)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) call();
    std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / iterations;
}

// Runs the two in turn, five rounds, and keeps each one's best round, so that neither
// gains from running first or from a quiet moment of the machine.
std::pair<double, double> bestOfRounds(int iterations, const std::function<void()>& ours,
                                       const std::function<void()>& bare)
{
    double bestOurs = 1e300, bestBare = 1e300;
    for (int round = 0; round < 5; ++round) {
        bestOurs = std::min(bestOurs, microsecondsPerCall(iterations, ours));
        bestBare = std::min(bestBare, microsecondsPerCall(iterations, bare));
    }
    return {bestOurs, bestBare};
}

void pump()
{
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

void report(const char* what, double ours, double bare)
{
    std::printf("%-34s ours %9.2f us   bare %9.2f us   ratio %.2f\n", what, ours, bare, ours / bare);
}

// Lets the window system catch up: paints, moves, the pointer.
void settle()
{
    for (int i = 0; i < 50; ++i) {
        pump();
        Sleep(5);
    }
}

// A button in a panel in a dialog at the right edge: handle, class, two ancestors and one
// text line make five lines. The pointer rests on it, so that every tick redraws.
struct FiveLineTarget {
    owners::OwnedWindow dialog;
    HWND button;
};

FiveLineTarget placeFiveLineTarget(int screenWidth)
{
    owners::OwnedWindow dialog(
        plainWindow("BenchDialog", "Dialog", WS_POPUP | WS_VISIBLE, screenWidth - 300, 200, 300, 300));
    HWND panel = plainWindow("BenchPanel", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, dialog.get());
    HWND button = CreateWindowExW(0, L"BUTTON", L"Press me", WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, panel, nullptr,
                                  nullptr, nullptr);
    POINT edge{screenWidth - 30, 300};
    SetCursorPos(edge.x, edge.y);
    settle();
    return {std::move(dialog), button};
}

// What a refresh of the five-line description costs: the tick, against the same window,
// text, drawing and memo calls issued in a straight line.
std::pair<double, double> timeRefresh(TForm1& form, HWND button, int screenWidth, int iterations)
{
    form.FowTimTimer();
    form.FowTimTimer();
    auto ourRefresh = [&] { form.FowTimTimer(); };

    HWND overlay = form.FowForm->handle();
    HWND barWindows[4];
    for (int i = 0; i < 4; ++i) barWindows[i] = form.FowForm->frame().bar(i);
    RECT buttonRect;
    GetWindowRect(button, &buttonRect);
    FrameBars bars = frameBars(fromRECT(buttonRect), {0, 0, screenWidth, GetSystemMetrics(SM_CYSCREEN)});
    owners::Font font = createFont(windowFont(), screenPixelsPerInch());
    owners::MemoryDC measuring(nullptr);
    measuring.selectFont(font);
    HDC measure = measuring.get();
    // The bare calls are the system's Unicode ones, without the program's conversions
    // from and to code page 936: those are part of what the tick costs.
    const wchar_t* lines[5] = {L"句柄: 1234567", L"类名: Button", L"1级父类: BenchPanel", L"2级父类: BenchDialog",
                               L"字符: Press me"};
    auto bareRefresh = [&] {
        wchar_t buffer[130] = {};
        GetClassNameW(button, buffer, 128);
        HWND p = GetParent(button);
        GetClassNameW(p, buffer, 128);
        p = GetParent(p);
        GetClassNameW(p, buffer, 128);
        GetParent(p);
        DWORD_PTR copied;
        SendMessageTimeoutW(button, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 250, &copied);
        SIZE extent;
        int width = 0;
        for (const wchar_t* line : lines) {
            GetTextExtentPoint32W(measure, line, static_cast<int>(std::wcslen(line)), &extent);
            if (extent.cx + 15 > width) width = extent.cx + 15;
        }
        int height = (extent.cy + 2) * 5;
        SetWindowPos(overlay, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(overlay, HWND_TOPMOST, 0, 0, 0, 0, 531);
        HDC display = GetDC(nullptr);  // the screen context the tick copies from
        int x = screenWidth - width, y = 310;
        HDC copyDc = CreateCompatibleDC(display);
        HBITMAP copy = CreateCompatibleBitmap(display, width, height);
        HGDIOBJ old = SelectObject(copyDc, copy);
        BitBlt(copyDc, 0, 0, width, height, display, x, y, SRCCOPY);
        SetWindowPos(overlay, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        HDC surface = GetDC(overlay);
        BitBlt(surface, 0, 0, width, height, copyDc, 0, 0, SRCAND);
        SetTextColor(surface, RGB(255, 255, 0));
        SetBkMode(surface, TRANSPARENT);
        HGDIOBJ oldFont = SelectObject(surface, font.get());
        for (int i = 0; i < 5; ++i)
            ExtTextOutW(surface, 5, 5 + i * extent.cy, 0, nullptr, lines[i], static_cast<UINT>(std::wcslen(lines[i])),
                        nullptr);
        SelectObject(surface, oldFont);
        ReleaseDC(overlay, surface);
        SelectObject(copyDc, old);
        DeleteObject(copy);
        DeleteDC(copyDc);
        ReleaseDC(nullptr, display);
        // The frame: the button's rectangle, its style (a child: no composition bounds), the
        // monitor holding most of it, the four bars shown, the overlay raised above them.
        RECT framed;
        GetWindowRect(button, &framed);
        GetWindowLongW(button, GWL_STYLE);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromRect(&framed, MONITOR_DEFAULTTONEAREST), &monitor);
        for (int i = 0; i < 4; ++i) {
            const Rect& b = bars[static_cast<std::size_t>(i)];
            SetWindowPos(barWindows[i], HWND_TOPMOST, b.left, b.top, b.width, b.height,
                         SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
            UpdateWindow(barWindows[i]);
        }
        SetWindowPos(overlay, HWND_TOPMOST, 0, 0, 0, 0, 531);
        MEMORYSTATUSEX status{};
        status.dwLength = sizeof(status);
        GlobalMemoryStatusEx(&status);
        SetWindowTextW(form.Memo1.handle(), L"0%\r\n1\r\n2\r\n3\r\n4\r\n5");
    };
    return bestOfRounds(iterations, ourRefresh, bareRefresh);
}

// What a resting tick that ends early costs, against GetCursorPos + WindowFromPoint +
// GetWindowRect of the framed window. Away from the edge the overlay is shown once, then
// every tick ends early.
struct EarlyEnd {
    double ours;
    double bare;
    bool stayed;  // the overlay did not move meanwhile
    bool framed;  // its frame showed throughout
};

EarlyEnd timeEarlyEnd(TForm1& form, int iterations)
{
    SetCursorPos(200, 300);
    owners::OwnedWindow under(plainWindow("BenchTarget", "Target", WS_POPUP | WS_VISIBLE, 100, 250, 300, 200));
    settle();
    form.FowTimTimer();
    form.FowTimTimer();
    Rect before = form.FowForm->bounds();
    auto [ours, bare] = bestOfRounds(
        iterations * 20, [&] { form.FowTimTimer(); },
        [&] {
            POINT p;
            GetCursorPos(&p);
            WindowFromPoint(p);
            RECT r;
            GetWindowRect(under.get(), &r);
        });
    bool stayed = form.FowForm->bounds() == before;
    return {ours, bare, stayed, form.FowForm->frame().shown()};
}

}  // namespace

int main(int argc, char** argv)
{
    int iterations = argc > 1 ? std::atoi(argv[1]) : 300;
    ui::Application application;
    seams::holdAllTicks(true);
    TForm1 form;
    form.show();
    form.Button1Click();

    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    FiveLineTarget target = placeFiveLineTarget(screenWidth);
    auto [oursRefresh, bareRefresh] = timeRefresh(form, target.button, screenWidth, iterations);
    EarlyEnd early = timeEarlyEnd(form, iterations);

    std::printf("inspector tick: best of 5 rounds of %d refreshes / %d early ends\n", iterations, iterations * 20);
    report("refresh, five-line description", oursRefresh, bareRefresh);
    report("resting tick that ends early", early.ours, early.bare);
    if (!early.stayed) std::printf("warning: the early-end ticks moved the overlay\n");
    if (!early.framed) std::printf("warning: the early-end ticks hid the frame\n");
    return 0;
}
