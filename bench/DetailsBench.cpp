// Prints what the details key costs: the time from the key press until the clipboard
// holds the block, over a self-drawn element of another process (tools/ElementsTarget)
// and over the same program hung, with the number of calls the accessibility questions
// make into that program (each one a round trip to its thread).
// usage: DetailsBench.exe [presses]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

    // Hung: the first press waits out the bound, the later ones answer at once.
    PostMessageW(GetAncestor(canvas, GA_ROOT), WM_APP, 0, 0);
    wine_test::pumpMessages(100);
    double first = pressAndTime();
    times.clear();
    for (int i = 0; i < presses; ++i) times.push_back(pressAndTime());
    std::printf("details key, hung program: first press %.1f ms (goal under 600 ms), later presses median %.1f ms\n",
                first, median(times));
    form.Button1Click();
    return 0;
}
