// Prints the longest time the running program's main window takes to answer a message
// sent to it while the pointer moves across windows: the program is started, tracking is
// switched on (a press of its tracking button), and for a few seconds the pointer rests
// on a window until the overlay shows, then glides on to the next one, so that every
// glide moves a visible overlay out of sight. Meanwhile a thread of its own sends the
// main window an empty message every few milliseconds and times each answer.
// Meant for Wine without a virtual desktop, where moving a visible window off the screen
// can stall the moving thread; scripts/freeze-bench.sh runs it on one and on two monitors.
// usage: FreezeBench.exe <program> [seconds, default 5]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tools/ChildOfClass.h"

namespace {

using Clock = std::chrono::steady_clock;

const int giveUpAfterMs = 30000;
const int restMs = 900;     // more than two periods of the 333 ms inspector timer
const int glideSteps = 20;  // one step every 15 ms: about a tick's time on the move
const int stepMs = 15;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Handles this thread's messages for a while: the program asks our windows for their
// text while it describes them.
void pumpFor(int milliseconds)
{
    auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (Clock::now() < end);
}

HWND targetWindow(const wchar_t* text, int x, int y)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        windowClass.lpszClassName = L"FreezeBenchTarget";
        RegisterClassW(&windowClass);
        registered = true;
    }
    return CreateWindowExW(0, L"FreezeBenchTarget", text, WS_POPUP | WS_VISIBLE, x, y, 220, 160, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

struct Overlay {
    DWORD process = 0;
    HWND found = nullptr;
};

BOOL CALLBACK findOverlay(HWND window, LPARAM context)
{
    auto* overlay = reinterpret_cast<Overlay*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (process != overlay->process || lstrcmpW(name, L"TForm") != 0) return TRUE;
    overlay->found = window;
    return FALSE;
}

// Visible and on a monitor: it shows its face beside the pointer.
bool onScreen(HWND overlay)
{
    RECT r;
    return overlay && IsWindowVisible(overlay) && GetWindowRect(overlay, &r) && r.right > r.left &&
           MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
}

// Sends the window an empty message again and again and keeps the longest answer.
class AnswerTimes {
public:
    explicit AnswerTimes(HWND window) : window_(window), thread_([this] { probe(); }) {}
    ~AnswerTimes() { stop(); }
    void stop()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    double longestMs() const { return longestMs_; }
    int probes() const { return probes_; }
    int over100Ms() const { return over100Ms_; }

private:
    void probe()
    {
        while (!stop_) {
            auto start = Clock::now();
            DWORD_PTR result = 0;
            SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, giveUpAfterMs, &result);
            double ms = msSince(start);
            longestMs_ = std::max(longestMs_.load(), ms);
            over100Ms_ += ms >= 100;
            ++probes_;
            Sleep(2);
        }
    }

    HWND window_;
    std::atomic<bool> stop_{false};
    std::atomic<double> longestMs_{0};
    std::atomic<int> probes_{0};
    std::atomic<int> over100Ms_{0};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::string command = std::string("\"") + argv[1] + "\"";
    if (!CreateProcessA(argv[1], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("cannot start %s\n", argv[1]);
        return 1;
    }
    auto started = Clock::now();
    HWND main = nullptr;
    while (!main && msSince(started) < giveUpAfterMs) {
        HWND found = FindWindowW(L"TForm1", L"Trelvix");
        if (found && IsWindowVisible(found)) main = found;
        else Sleep(20);
    }
    HWND button = main ? childOfClass(main, L"TButton") : nullptr;
    if (!button) {
        std::printf("no main window with its tracking button appeared\n");
        TerminateProcess(process.hProcess, 1);
        return 1;
    }

    // The windows the pointer travels across; one on the second monitor, if there is one.
    std::vector<POINT> places;
    std::vector<HWND> targets;
    const POINT corners[] = {{560, 60}, {800, 60}, {560, 420}, {800, 420}};
    for (const POINT& corner : corners) {
        targets.push_back(targetWindow(L"目标窗口", corner.x, corner.y));
        places.push_back({corner.x + 60, corner.y + 50});
    }
    int virtualRight = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    if (virtualRight > GetSystemMetrics(SM_CXSCREEN) + 300) {
        targets.push_back(targetWindow(L"Second monitor", GetSystemMetrics(SM_CXSCREEN) + 200, 240));
        places.push_back({GetSystemMetrics(SM_CXSCREEN) + 260, 290});
    }
    SetCursorPos(places[0].x, places[0].y);
    pumpFor(300);

    SendMessageW(button, BM_CLICK, 0, 0);  // tracking on
    Overlay overlay{process.dwProcessId, nullptr};

    AnswerTimes answers(main);
    int shows = 0, glidesFromAShownOverlay = 0;
    auto moving = Clock::now();
    for (std::size_t k = 0; msSince(moving) < seconds * 1000.0; ++k) {
        pumpFor(restMs);  // resting: the overlay shows
        if (!overlay.found) EnumWindows(findOverlay, reinterpret_cast<LPARAM>(&overlay));
        bool shown = onScreen(overlay.found);
        shows += shown;
        POINT from = places[k % places.size()], to = places[(k + 1) % places.size()];
        for (int step = 1; step <= glideSteps; ++step) {
            SetCursorPos(from.x + (to.x - from.x) * step / glideSteps, from.y + (to.y - from.y) * step / glideSteps);
            pumpFor(stepMs);
        }
        glidesFromAShownOverlay += shown;
    }
    pumpFor(restMs);
    answers.stop();

    std::printf("longest answer of the main window to a sent message while the pointer moved for %d s: %.1f ms\n"
                "  (%d messages sent, %d answered after 100 ms or more; the overlay showed before %d of the glides)\n",
                seconds, answers.longestMs(), answers.probes(), answers.over100Ms(), glidesFromAShownOverlay);

    PostMessageW(main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (HWND target : targets) DestroyWindow(target);
    if (shows == 0) {
        std::printf("the overlay never showed: nothing was measured\n");
        return 1;
    }
    return 0;
}
