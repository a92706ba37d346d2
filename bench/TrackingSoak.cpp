// Drives the inspector's tick for a long while, as hours of tracking would, and prints
// what the process holds before and after: its memory (private bytes and their peak),
// its GDI and USER objects as the system counts them, the handles the component layer's
// owners hold, and its kernel handles. The tick is called directly, not through the
// 333 ms timer, over three real windows at the right edge of the screen (where every
// tick redraws) and one in the middle (where a resting tick ends early).
//
// usage: TrackingSoak.exe [refreshes early-ends parks] [--check]
//   default 2000 20000 300. --check: exit 1 when the end is above the start by more than
//   a few objects or handles or 256 KiB of private bytes, or when the owners hold another
//   count of handles at the end than at the start (fewer means one was released twice).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Unit1.h"
#include "bench/PlainWindow.h"
#include "platform/ui/Application.h"
#include "platform/Owners.h"
#include "platform/Win32.h"
#include "platform/ui/TimerSeam.h"

#include <psapi.h>

namespace {

struct Figures {
    unsigned long long privateBytes = 0;
    unsigned long long peakPrivateBytes = 0;
    unsigned long long workingSet = 0;
    unsigned gdiObjects = 0;
    unsigned userObjects = 0;
    int ownedHandles = 0;
    unsigned long kernelHandles = 0;
};

Figures measure()
{
    Figures f;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof(memory))) {
        // The committed private memory; Wine leaves PrivateUsage at 0 but fills this one.
        f.privateBytes = memory.PagefileUsage;
        f.peakPrivateBytes = memory.PeakPagefileUsage;
        f.workingSet = memory.WorkingSetSize;
    }
    f.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    f.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    f.ownedHandles = owners::liveOwnedHandles();
    DWORD handles = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &handles)) f.kernelHandles = handles;
    return f;
}

void print(const char* when, const Figures& f)
{
    std::printf("%-6s private %8.0f KiB  peak %8.0f KiB  working set %8.0f KiB  GDI %4u  USER %4u  owned %3d  "
                "handles %4lu\n",
                when, f.privateBytes / 1024.0, f.peakPrivateBytes / 1024.0, f.workingSet / 1024.0, f.gdiObjects,
                f.userObjects, f.ownedHandles, f.kernelHandles);
}

void pump()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// Moves the pointer and lets the window system take it in.
void pointTo(POINT p)
{
    SetCursorPos(p.x, p.y);
    for (int i = 0; i < 5; ++i) {
        pump();
        Sleep(2);
    }
}

struct Counts {
    int refreshes = 0;
    int earlyEnds = 0;
    int parks = 0;
};

// One pass: the refreshes shared out over the edge windows, a few parks between them,
// then the resting ticks in the middle that end early.
void soak(TForm1& form, const std::vector<POINT>& edgePlaces, POINT middle, const Counts& wanted)
{
    Overlay& overlay = *form.FowForm;
    int places = static_cast<int>(edgePlaces.size());
    for (int done = 0, park = 0; done < wanted.refreshes;) {
        pointTo(edgePlaces[static_cast<std::size_t>(done % places)]);
        form.FowTimTimer();  // the pointer moved: parked
        int batch = std::max(1, wanted.refreshes / (places * 4));
        for (int i = 0; i < batch && done < wanted.refreshes; ++i, ++done) {
            form.FowTimTimer();  // at the edge every resting tick redraws
            // Now and then the pointer seems to have moved: parked, then drawn again.
            if (park < wanted.parks && done % std::max(1, wanted.refreshes / std::max(1, wanted.parks)) == 0) {
                overlay.tag = -1;
                form.FowTimTimer();
                ++park;
            }
        }
    }
    pointTo(middle);
    form.FowTimTimer();  // parked
    form.FowTimTimer();  // drawn
    for (int i = 0; i < wanted.earlyEnds; ++i) form.FowTimTimer();
}

}  // namespace

int main(int argc, char** argv)
{
    bool check = false;
    std::vector<int> numbers;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) check = true;
        else numbers.push_back(std::atoi(argv[i]));
    }
    Counts wanted{2000, 20000, 300};
    if (numbers.size() == 3) wanted = {numbers[0], numbers[1], numbers[2]};

    ui::Application application;
    seams::holdAllTicks(true);
    TForm1 form;
    form.show();
    form.Button1Click();  // tracking on: the overlay is made and shown

    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    std::vector<owners::OwnedWindow> windows;
    windows.emplace_back(plainWindow("SoakEdgeA", "第一个窗口", WS_POPUP | WS_VISIBLE, screenWidth - 260, 40, 260, 150));
    windows.emplace_back(plainWindow("SoakEdgeB", "Second window", WS_POPUP | WS_VISIBLE, screenWidth - 260, 200, 260, 150));
    windows.emplace_back(plainWindow("SoakEdgeC", "", WS_POPUP | WS_VISIBLE, screenWidth - 260, 360, 260, 150));
    windows.emplace_back(plainWindow("SoakMiddle", "Middle", WS_POPUP | WS_VISIBLE, 300, 550, 300, 150));
    std::vector<POINT> edgePlaces = {{screenWidth - 30, 100}, {screenWidth - 30, 260}, {screenWidth - 30, 420}};
    POINT middle{400, 600};
    pointTo(middle);

    // Warm-up: the first draws make the caches, fonts and buffers that then stay.
    Counts warmUp{std::max(30, wanted.refreshes / 20), std::max(300, wanted.earlyEnds / 20),
                  std::max(3, wanted.parks / 20)};
    soak(form, edgePlaces, middle, warmUp);
    pump();
    Figures start = measure();
    soak(form, edgePlaces, middle, wanted);
    pump();
    Figures end = measure();

    std::printf("tracking soak: %d refreshes over %zu edge windows, %d ticks that end early, %d parks\n",
                wanted.refreshes, edgePlaces.size(), wanted.earlyEnds, wanted.parks);
    print("start", start);
    print("end", end);

    windows.clear();
    if (!check) return 0;
    const long long kib = 1024;
    struct Limit {
        const char* what;
        long long growth, allowed;
    };
    const Limit limits[] = {
        {"private bytes", static_cast<long long>(end.privateBytes) - static_cast<long long>(start.privateBytes),
         256 * kib},
        {"GDI objects", static_cast<long long>(end.gdiObjects) - start.gdiObjects, 3},
        {"USER objects", static_cast<long long>(end.userObjects) - start.userObjects, 3},
        {"kernel handles", static_cast<long long>(end.kernelHandles) - static_cast<long long>(start.kernelHandles),
         5},
    };
    int failures = 0;
    // The owners' count is exact: a fall is a double release, as wrong as a leak.
    if (end.ownedHandles != start.ownedHandles) {
        std::printf("CHANGED: the owners hold %d handles at the end, %d at the start\n", end.ownedHandles,
                    start.ownedHandles);
        ++failures;
    }
    for (const Limit& limit : limits) {
        if (limit.growth <= limit.allowed) continue;
        std::printf("GROWTH: %s went up by %lld (at most %lld)\n", limit.what, limit.growth, limit.allowed);
        ++failures;
    }
    return failures ? 1 : 0;
}
