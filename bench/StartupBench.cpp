// Prints how long a program takes from its start until its main window has been painted,
// next to the same figure for the straight-line reference (StraightLineStartup.exe: only
// the system calls the start-up needs, the practical floor) and for a bare window program
// (what Wine and a process start cost by themselves).
// Each round starts all three, the first one changing from round to round; a warm-up
// round is thrown away. A window counts as painted once it is visible, its thread has
// answered a message (so it has left ShowWindow and reached a message loop) and neither
// it nor any of its child windows has an update region left.
// After the measurement each window stays open for a moment, so that scripts/bench.sh can
// read the process's peak resident memory while it runs.
// usage: StartupBench.exe <program> <window class> <caption> [rounds, at least 9]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const int minimumRounds = 9;
const DWORD heldOpenMs = 400;
const int giveUpAfterMs = 30000;

struct Contender {
    std::string label;
    std::string path;
    const char* windowClass;
    const char* caption;
    std::vector<double> paintedMs;
    std::vector<double> visibleToPaintedMs;
    int startsSeenWaitingForPaint = 0;
};

struct Start {
    double visibleMs = -1;
    double paintedMs = -1;
    // An update region was seen before it went: the check reads the other process's
    // window for real, rather than always answering "painted".
    bool seenWaitingForPaint = false;
};

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

BOOL CALLBACK findUnpaintedChild(HWND child, LPARAM found)
{
    if (!GetUpdateRect(child, nullptr, FALSE)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

bool waitsForPaint(HWND window)
{
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
    bool childWaits = false;
    EnumChildWindows(window, findUnpaintedChild, reinterpret_cast<LPARAM>(&childWaits));
    return childWaits;
}

// True once the window's thread has taken a message from its queue again.
bool answersMessages(HWND window)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, giveUpAfterMs, &result) != 0;
}

Start startUntilPainted(const Contender& contender)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::string command = "\"" + contender.path + "\"";
    Start result;
    auto start = Clock::now();
    if (!CreateProcessA(contender.path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return result;
    HWND window = nullptr;
    while (!window && msSince(start) < giveUpAfterMs) {
        HWND found = FindWindowA(contender.windowClass, contender.caption);
        if (found && IsWindowVisible(found)) window = found;
        else Sleep(1);
    }
    if (window) {
        result.visibleMs = msSince(start);
        while (msSince(start) < giveUpAfterMs) {
            if (waitsForPaint(window)) {
                result.seenWaitingForPaint = true;
                Sleep(1);
                continue;
            }
            // No update region now; still none once its thread has answered a message?
            if (answersMessages(window) && !waitsForPaint(window)) {
                result.paintedMs = msSince(start);
                break;
            }
        }
        Sleep(heldOpenMs);
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void report(const Contender& contender)
{
    auto [low, high] = std::minmax_element(contender.paintedMs.begin(), contender.paintedMs.end());
    std::printf("  %-22s median %6.1f ms  spread %6.1f .. %6.1f ms  visible to painted %5.1f ms"
                "  (update region seen in %d of %zu)\n",
                contender.label.c_str(), median(contender.paintedMs), *low, *high,
                median(contender.visibleToPaintedMs), contender.startsSeenWaitingForPaint,
                contender.paintedMs.size());
}

// Both the ratio of the medians and the median of the rounds' own ratios: the second
// pairs starts made close together, so it suffers less from changing load.
void reportRatio(const char* what, const Contender& over, const Contender& under, const char* note)
{
    std::vector<double> perRound;
    for (std::size_t i = 0; i < over.paintedMs.size(); ++i) perRound.push_back(over.paintedMs[i] / under.paintedMs[i]);
    std::printf("  %-34s %.2f  (median of the rounds' ratios %.2f)%s\n", what,
                median(over.paintedMs) / median(under.paintedMs), median(perRound), note);
}

std::string fileNameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    int rounds = std::max(minimumRounds, argc > 4 ? std::atoi(argv[4]) : minimumRounds);
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self, std::string(self).rfind('\\') + 1);
    std::vector<Contender> contenders = {
        {fileNameOf(argv[1]), argv[1], argv[2], argv[3], {}, {}},
        {"straight-line floor", folder + "StraightLineStartup.exe", "StraightLine", "Trelvix", {}, {}},
        {"bare window program", folder + "BareWindow.exe", "BareWindow", "Bare", {}, {}},
    };
    for (int round = 0; round <= rounds; ++round) {  // round 0 warms up and is not counted
        for (std::size_t k = 0; k < contenders.size(); ++k) {
            Contender& contender = contenders[(round + k) % contenders.size()];
            Start start = startUntilPainted(contender);
            if (start.paintedMs < 0) {
                std::printf("%s: no painted window appeared\n", contender.label.c_str());
                return 1;
            }
            if (round == 0) continue;
            contender.paintedMs.push_back(start.paintedMs);
            contender.visibleToPaintedMs.push_back(start.paintedMs - start.visibleMs);
            contender.startsSeenWaitingForPaint += start.seenWaitingForPaint;
        }
    }
    std::printf("start-up to the main window painted, %d rounds after a warm-up, first start rotating\n", rounds);
    for (const Contender& contender : contenders) report(contender);
    reportRatio("program / straight-line floor:", contenders[0], contenders[1], "   goal: 1.10 or less");
    reportRatio("program / bare window program:", contenders[0], contenders[2], "   for information");
    return 0;
}
