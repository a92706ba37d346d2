// Prints what the details key costs: the time from the key press until the clipboard
// holds the block, over a self-drawn element of another process (tools/ElementsTarget)
// and over the same program hung, with the number of calls the accessibility questions
// make into that program (each one a round trip to its thread); over a UI Automation
// provider (tools/AutomationTarget) that answers and one that never does; then over a window among
// 20 000 siblings, with the main window's answer to clicks posted to it meanwhile.
// usage: DetailsBench.exe [presses]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Unit1.h"
#include "platform/system/AccessibleElement.h"
#include "platform/ui/Application.h"
#include "platform/Win32.h"
#include "platform/testing/HelperProcess.h"
#include "platform/testing/KeysAndClipboard.h"
#include "platform/testing/WineTest.h"

namespace {

using Clock = std::chrono::steady_clock;

const Text before = "before the key";

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The pointer comes to rest at (x, y): two ticks of the inspector, as the timer gives them.
void restAt(TForm1& form, int x, int y)
{
    for (int tick = 0; tick < 2; ++tick) {
        wine_test::movePointer(x, y);
        form.FowTimTimer();
        wine_test::pumpMessages(30);
    }
}

// One press of the details key: milliseconds until the clipboard changed.
double pressAndTime()
{
    wine_test::putOnClipboard(before);
    Clock::time_point start = Clock::now();
    wine_test::pressCombination({VK_CONTROL, VK_MENU, VK_SHIFT}, VK_INSERT);
    wine_test::pumpUntil([] { return wine_test::clipboardBytes() != before; }, 5000);
    return millisecondsSince(start);
}

// The block's line with this label on the clipboard, as UTF-8 for the console.
std::string clipboardLine(const std::wstring& label)
{
    std::wstring block = wine_test::clipboardUnicode();
    std::size_t at = block.find(label);
    if (at == std::wstring::npos) return "(no such line)";
    std::wstring line = block.substr(at, block.find(L'\r', at) - at);
    std::string bytes(line.size() * 3, '\0');
    int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(),
                                   static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return bytes;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Clicks posted to a button of the main window every 10 ms from a thread of its own: the
// longest time one waited before the main window's thread handled it.
class ClickProbe {
public:
    explicit ClickProbe(HWND mainWindow)
    {
        button_ = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 1, 1, mainWindow, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(button_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        original_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(button_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClickProbe::procedure)));
        poster_ = std::thread([this] {
            while (!stop_) {
                posted_ = Clock::now().time_since_epoch().count();
                PostMessageW(button_, BM_CLICK, 0, 0);
                while (!stop_ && posted_ != 0) Sleep(1);  // one click in flight at a time
                Sleep(10);
            }
        });
    }
    ~ClickProbe()
    {
        stop_ = true;
        poster_.join();
        SetWindowLongPtrW(button_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        DestroyWindow(button_);
    }
    // The longest wait since the last call, in milliseconds.
    double takeLongest() { return std::exchange(longestMs_, 0.0); }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* probe = reinterpret_cast<ClickProbe*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == BM_CLICK) {  // answered here: the click does nothing else
            Clock::duration waited = Clock::now().time_since_epoch() - Clock::duration(probe->posted_.load());
            probe->longestMs_ = std::max(probe->longestMs_, std::chrono::duration<double, std::milli>(waited).count());
            probe->posted_ = 0;
            return 0;
        }
        return CallWindowProcW(probe->original_, window, message, wParam, lParam);
    }

    HWND button_ = nullptr;
    WNDPROC original_ = nullptr;
    std::atomic<Clock::rep> posted_{0};
    std::atomic<bool> stop_{false};
    double longestMs_ = 0;
    std::thread poster_;
};

}  // namespace

int main(int argc, char** argv)
{
    int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    ui::Application application;
    wine_test::HeldTicks held;
    TForm1 form;
    form.show();
    form.Button1Click();  // tracking on
    wine_test::HelperProcess target(L"ElementsTarget.exe");
    HWND canvas = nullptr;
    for (int i = 0; i < 200 && !canvas; ++i) {
        HWND top = FindWindowW(L"ElementsTarget", nullptr);
        canvas = top ? FindWindowExW(top, nullptr, L"ElementsCanvas", nullptr) : nullptr;
        if (!canvas) Sleep(25);
    }
    if (!canvas) {
        std::printf("ElementsTarget did not start\n");
        return 1;
    }
    wine_test::pumpMessages(300);

    // A list item: the deepest of the elements, two hit tests and an inner object away.
    const Point item{130, 285};
    restAt(form, item.x, item.y);
    AccessibleElementAnswer answer = accessibleElementAt(handleOf(canvas), item);
    std::vector<double> times;
    for (int i = 0; i < presses; ++i) times.push_back(pressAndTime());
    std::printf("details key, element of another process: median %.1f ms over %d presses (goal under 300 ms)\n",
                median(times), presses);
    std::printf("  calls into that program's thread: %d (%.1f ms each at that median)\n", answer.calls,
                median(times) / answer.calls);

    // UI Automation: a press over a child of a provider in another process (its accessible
    // element asked first, as always), and over a provider that never answers.
    {
        wine_test::HelperProcess automation(L"AutomationTarget.exe");  // tools/AutomationTarget.cpp
        for (int i = 0; i < 400 && !FindWindowW(L"AutomationTarget", nullptr); ++i) Sleep(25);
        wine_test::pumpMessages(300);
        restAt(form, 150, 120);  // its button "okButton"
        times.clear();
        for (int i = 0; i < presses; ++i) times.push_back(pressAndTime());
        std::printf("details key, UI Automation element of another process: median %.1f ms over %d presses "
                    "(goal under 300 ms)\n  %s\n",
                    median(times), presses, clipboardLine(L"UIA 元素: ").c_str());
    }
    {
        wine_test::HelperProcess never(L"AutomationTarget.exe", false, L"never");
        for (int i = 0; i < 400 && !FindWindowW(L"AutomationTarget", nullptr); ++i) Sleep(25);
        wine_test::pumpMessages(300);
        restAt(form, 151, 121);  // a rest of its own: the window under it is new
        double wait = pressAndTime();
        std::printf("details key, UI Automation provider that never answers: %.1f ms (goal under 600 ms)\n  %s\n",
                    wait, clipboardLine(L"UIA 元素: ").c_str());
    }

    // Hung: the first press waits out the bound, the later ones answer at once.
    restAt(form, item.x, item.y);
    PostMessageW(GetAncestor(canvas, GA_ROOT), WM_APP, 0, 0);
    wine_test::pumpMessages(100);
    double first = pressAndTime();
    times.clear();
    for (int i = 0; i < presses; ++i) times.push_back(pressAndTime());
    std::printf("details key, hung program: first press %.1f ms (goal under 600 ms), later presses median %.1f ms\n"
                "  %s\n",
                first, median(times), clipboardLine(L"可访问元素: ").c_str());

    // Among 20 000 siblings: the press's time, and the longest a posted click waited
    // while the press ran (also while the pointer came to rest there).
    {
        wine_test::HelperProcess many(L"ManySiblings.exe");  // tools/ManySiblings.cpp
        for (int i = 0; i < 1200 && !IsWindowVisible(FindWindowW(L"ManySiblings", nullptr)); ++i) Sleep(25);
        wine_test::pumpMessages(300);
        restAt(form, 700, 150);
        ClickProbe probe(form.handle());
        wine_test::pumpMessages(100);
        probe.takeLongest();
        times.clear();
        std::vector<double> clicks;
        for (int i = 0; i < presses; ++i) {
            times.push_back(pressAndTime());
            clicks.push_back(probe.takeLongest());
        }
        std::printf("details key, window among 20000 siblings: median %.1f ms, longest %.1f ms over %d presses\n",
                    median(times), *std::max_element(times.begin(), times.end()), presses);
        std::printf("  main window's answer to posted clicks meanwhile: longest %.1f ms (goal within 100 ms)\n",
                    *std::max_element(clicks.begin(), clicks.end()));
        std::wstring block = wine_test::clipboardUnicode();
        std::size_t classNN = block.find(L"ClassNN: ");
        std::printf("  %ls\n", classNN == std::wstring::npos ? L"(no ClassNN line)"
                                                              : block.substr(classNN, block.find(L'\r', classNN) - classNN).c_str());
    }
    form.Button1Click();
    return 0;
}
