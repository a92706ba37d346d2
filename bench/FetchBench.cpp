// Prints, for the loopback build started against hostile advertising sites on this
// machine, how long it takes from its start to the error box and the peak working set
// it has reached by then. The refused site is the baseline: there the fetch fails at
// once, so the other figures less that one are what the fetch itself cost.
// With "dns", it starts the shipped program instead, whose site has a name to look up;
// run so under a resolver that never answers (scripts/wine-test.sh -s dns), it prints
// how long the program takes to give up on the name and show its box, after the
// refused baseline.
// usage: FetchBench.exe [dns]
#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "banner/BannerSites.h"
#include "platform/Text.h"
#include "platform/testing/HeaderFloodLines.h"
#include "platform/testing/ScriptedServer.h"

using wine_test::ScriptedServer;

namespace {

std::string folderOfThisProgram()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string full(path);
    return full.substr(0, full.rfind('\\') + 1);
}

struct Figures {
    double secondsToBox = -1;
    double peakMiB = 0;
    std::string boxText;
};

// Starts the program, waits for its error box (titled after the program's file name),
// reads the figures and ends the program.
Figures startUntilTheBox(const std::string& program, const char* boxTitle)
{
    Figures figures;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::string command = "\"" + program + "\"";
    std::string folder = folderOfThisProgram();
    auto start = std::chrono::steady_clock::now();
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process))
        return figures;
    owners::KernelHandle child(process.hProcess), childThread(process.hThread);
    HWND box = nullptr;
    for (int waited = 0; waited < 30000 && !box; waited += 5) {
        HWND found = FindWindowA("#32770", boxTitle);
        if (found && IsWindowVisible(found)) box = found;
        else Sleep(5);
    }
    if (box) {
        figures.secondsToBox = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char text[256] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));  // the box's static text
        figures.boxText = text;
    }
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (GetProcessMemoryInfo(child.get(), &counters, sizeof(counters)))
        figures.peakMiB = static_cast<double>(counters.PeakWorkingSetSize) / (1024 * 1024);
    TerminateProcess(child.get(), 1);
    WaitForSingleObject(child.get(), 5000);
    return figures;
}

void printFigures(const char* site, const Figures& figures)
{
    std::string text = figures.boxText;
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    std::printf("%-28s start to box %6.3f s, peak working set %6.1f MiB, box: %s\n", site, figures.secondsToBox,
                figures.peakMiB, text.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "dns") {
        const std::string loopback = folderOfThisProgram() + "Trelvix-loopback.exe";
        startUntilTheBox(loopback, "Trelvix-loopback");  // warm-up: the first start is slower
        Figures refused = startUntilTheBox(loopback, "Trelvix-loopback");
        Figures unanswered = startUntilTheBox(folderOfThisProgram() + "Trelvix.exe", "Trelvix");
        printFigures("refused (baseline)", refused);
        printFigures("unanswered name lookup", unanswered);
        std::printf("%-28s %6.3f s\n", "lookup start to box (less baseline)",
                    unanswered.secondsToBox - refused.secondsToBox);
        return 0;
    }
    const std::string program = folderOfThisProgram() + "Trelvix-loopback.exe";
    const int port = wine_test::portOf(PrimaryBannerSite);
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    struct Site {
        const char* name;
        std::function<std::shared_ptr<void>()> open;
    };
    auto flood = [&](ScriptedServer::Flood lines) {
        return [=] { return std::shared_ptr<void>(std::make_shared<ScriptedServer>(
                         std::vector<ScriptedServer::Piece>{{ok}}, lines, port)); };
    };
    const Site sites[] = {
        {"refused (baseline)", [] { return std::shared_ptr<void>(); }},
        {"silent", [&] { return std::shared_ptr<void>(std::make_shared<ScriptedServer>(
                         std::vector<ScriptedServer::Piece>{}, false, port)); }},
        {"distinct long header lines", flood(header_flood::longLine)},
        {"tiny header lines", flood(header_flood::tinyLines)},
        {"cookies", flood(header_flood::cookieLine)},
        {"full connection queue",
         [&] { return std::shared_ptr<void>(std::make_shared<wine_test::FullBacklogListener>(port)); }},
    };
    for (const Site& site : sites) {
        std::shared_ptr<void> server = site.open();
        printFigures(site.name, startUntilTheBox(program, "Trelvix-loopback"));
    }
    return 0;
}
