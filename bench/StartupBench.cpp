// Prints how long a program takes from its start to its main window being shown, over
// several starts, next to the same figure for a bare window program (what Wine and the
// process start cost by themselves).
// usage: StartupBench.exe <program> <window class> <caption> [starts]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double startToWindowMs(const std::string& program, const char* windowClass, const char* caption)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::string command = "\"" + program + "\"";
    auto start = std::chrono::steady_clock::now();
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    HWND window = nullptr;
    for (int i = 0; i < 6000 && !window; ++i) {
        HWND found = FindWindowA(windowClass, caption);
        if (found && IsWindowVisible(found)) window = found;
        else Sleep(5);
    }
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return window ? elapsed.count() : -1;
}

void report(const char* label, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-28s median %7.1f ms   best %7.1f ms   (%zu starts)\n", label, times[times.size() / 2], times.front(),
                times.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    int starts = argc > 4 ? std::atoi(argv[4]) : 5;
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self, std::string(self).rfind('\\') + 1);
    std::vector<double> program, bare;
    for (int i = 0; i < starts; ++i) {
        program.push_back(startToWindowMs(argv[1], argv[2], argv[3]));
        bare.push_back(startToWindowMs(folder + "BareWindow.exe", "BareWindow", "Bare"));
    }
    if (std::count(program.begin(), program.end(), -1.0) || std::count(bare.begin(), bare.end(), -1.0)) {
        std::printf("a window did not appear\n");
        return 1;
    }
    std::printf("start-up to first window shown\n");
    report(argv[1] + std::string(argv[1]).rfind('\\') + 1, program);
    report("bare window program", bare);
    return 0;
}
