// Prints what reading UI Automation's element under a point costs: the time of one
// automationElementAt over the provider of another process (tools/AutomationTarget), at
// its window's own element, at a child and at a child of a child, and over a plain window
// of this process, with the number of calls into the program (each one a round trip to
// its threads). Then the time until the question over a provider that never answers
// gives its first call up to the program (the rest is the caller's bound).
// usage: AutomationBench.exe [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Win32.h"
#include "platform/system/UiAutomation.h"
#include "platform/testing/HelperProcess.h"
#include "platform/testing/WineTest.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

HWND waitForTarget()
{
    for (int i = 0; i < 400; ++i) {
        if (HWND window = FindWindowW(L"AutomationTarget", nullptr)) return window;
        Sleep(25);
    }
    return nullptr;
}

void timeReading(const char* what, HWND window, Point p, int rounds)
{
    std::vector<double> times;
    AutomationAnswer last;
    for (int i = 0; i < rounds; ++i) {
        Clock::time_point start = Clock::now();
        last = automationElementAt(handleOf(window), p, start + std::chrono::seconds(5));
        times.push_back(millisecondsSince(start));
    }
    std::printf("%-44s median %7.1f ms  min %7.1f ms  max %7.1f ms  calls %d  depth %d  outcome %d\n", what,
                median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), last.calls, last.depth, int(last.outcome));
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    if (rounds < 1) rounds = 1;
    const char* client = automationClient() == AutomationClient::comObject       ? "COM client"
                         : automationClient() == AutomationClient::flatFunctions ? "flat functions"
                                                                                 : "none";
    std::printf("UI Automation client: %s; Wine %d; %d rounds\n", client, wine_test::wineMajorVersion(), rounds);
    {
        wine_test::HelperProcess target(L"AutomationTarget.exe");
        HWND window = waitForTarget();
        if (!window) {
            std::printf("AutomationTarget did not start\n");
            return 1;
        }
        wine_test::pumpMessages(200);
        // The client area's origin is (100,100); the places are the target's.
        timeReading("another process, the window's element", window, {450, 120}, rounds);
        timeReading("another process, a child (button)", window, {150, 120}, rounds);
        timeReading("another process, a child of a child", window, {130, 220}, rounds);
    }
    {
        wine_test::TestWindow plain(L"AutomationBenchPlain", L"plain", {300, 300, 120, 80});
        wine_test::pumpMessages(50);
        timeReading("a plain window of this process", plain.handle(), {350, 340}, rounds);
    }
    return 0;
}
