// Waits until Wine reports the given number of monitors (it learns a new X layout only
// after a while), then prints each monitor's rectangle. Exit code 0 when they are there,
// 1 after the timeout.
// usage: WaitForMonitors.exe <count> [timeout-seconds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

BOOL CALLBACK printMonitor(HMONITOR monitor, HDC, LPRECT area, LPARAM)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoA(monitor, &info);
    std::printf("monitor %ld,%ld %ldx%ld%s\n", area->left, area->top, area->right - area->left,
                area->bottom - area->top, (info.dwFlags & MONITORINFOF_PRIMARY) ? " primary" : "");
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    int wanted = std::atoi(argv[1]);
    int timeoutMs = (argc > 2 ? std::atoi(argv[2]) : 20) * 1000;
    for (int waited = 0; waited < timeoutMs; waited += 200) {
        if (GetSystemMetrics(SM_CMONITORS) == wanted) break;
        Sleep(200);
    }
    EnumDisplayMonitors(nullptr, nullptr, printMonitor, 0);
    return GetSystemMetrics(SM_CMONITORS) == wanted ? 0 : 1;
}
