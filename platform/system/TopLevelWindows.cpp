/*
 * Reads the top-level windows a script matches against: one process snapshot maps each process ID
 * to its program file name, EnumWindows lists every top-level window in the system's order, and
 * each visible, uncloaked one is read into a TopLevelWindow. The described window is read against
 * the same snapshot and kept only if it still exists once read.
 */
#include "TopLevelWindows.h"

#include <unordered_map>

#include "WindowBounds.h"
#include "WindowFacts.h"
#include "platform/Win32.h"

#include <tlhelp32.h>

namespace {

// The program file's name of every process a snapshot lists, by process ID.
std::unordered_map<DWORD, std::wstring> programsByProcess()
{
    std::unordered_map<DWORD, std::wstring> programs;
    owners::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // A failed snapshot gives an empty map, so every window then reads with processListed false
    // and no exeName.
    if (!snapshot) return programs;
    PROCESSENTRY32W entry{};
    // Process32FirstW needs dwSize set to the structure's size before the first call.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        programs[entry.th32ProcessID] = entry.szExeFile;
    return programs;
}

TopLevelWindow readWindow(HWND window, const std::unordered_map<DWORD, std::wstring>& programs)
{
    TopLevelWindow read;
    read.handle = handleOf(window);
    read.className = windowClassName(read.handle);
    read.title = storedWindowTitle(read.handle);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    auto program = programs.find(processId);
    // A process started after the snapshot, or already ended, is not in the map: its window reads
    // processListed false with an empty exeName.
    read.processListed = program != programs.end();
    if (read.processListed) read.exeName = program->second;
    return read;
}

bool counts(HWND window) { return IsWindowVisible(window) && !isCloaked(handleOf(window)); }

std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            // TRUE keeps the enumeration going, so every top-level window is collected.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<TopLevelWindow> countedAmong(const std::vector<HWND>& windows,
                                         const std::unordered_map<DWORD, std::wstring>& programs)
{
    std::vector<TopLevelWindow> counted;
    for (HWND window : windows)
        if (counts(window)) counted.push_back(readWindow(window, programs));
    return counted;
}

}  // namespace

bool sameFileName(const std::wstring& a, const std::wstring& b)
{
    // Both lengths are passed, so neither string needs its terminator; TRUE asks for case to be
    // ignored.
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

TopLevelWindows readTopLevelWindows(WindowHandle described)
{
    HWND window = windowOf(described);
    std::unordered_map<DWORD, std::wstring> programs = programsByProcess();
    TopLevelWindows windows;
    windows.counted = countedAmong(topLevelWindows(), programs);
    // Read even when the handle is no longer a window; the fields are dropped unless IsWindow
    // still holds afterwards.
    TopLevelWindow read = readWindow(window, programs);
    if (IsWindow(window)) windows.described = read;  // asked last: gone meanwhile reads as gone
    return windows;
}
