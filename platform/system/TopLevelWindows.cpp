#include "TopLevelWindows.h"

#include <unordered_map>

#include "platform/Win32.h"

#include <tlhelp32.h>

namespace {

// The program file's name of every process a snapshot lists, by process ID.
std::unordered_map<DWORD, std::wstring> programsByProcess()
{
    std::unordered_map<DWORD, std::wstring> programs;
    ui::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return programs;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        programs[entry.th32ProcessID] = entry.szExeFile;
    return programs;
}

std::wstring classNameOf(HWND window)
{
    wchar_t name[256] = {};  // class names have at most 256 characters, the zero included
    int length = GetClassNameW(window, name, 256);
    return std::wstring(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The whole title as the system stores it: InternalGetWindowText sends the window no
// message, so a hung program cannot hold the question.
std::wstring storedTitleOf(HWND window)
{
    for (int size = 512;; size *= 2) {
        std::wstring title(static_cast<std::size_t>(size), L'\0');
        int length = InternalGetWindowText(window, title.data(), size);
        if (length < size - 1 || size >= 65536) {
            title.resize(static_cast<std::size_t>(length > 0 ? length : 0));
            return title;
        }
    }
}

TopLevelWindow readWindow(HWND window, const std::unordered_map<DWORD, std::wstring>& programs)
{
    TopLevelWindow read;
    read.handle = handleOf(window);
    read.className = classNameOf(window);
    read.title = storedTitleOf(window);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    auto program = programs.find(processId);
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
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

bool isCloaked(WindowHandle window)
{
    using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
    static const GetAttribute getAttribute = [] {
        GetAttribute function = nullptr;
        if (HMODULE dwmapi = loadSystemLibrary(L"dwmapi.dll")) findFunction(dwmapi, "DwmGetWindowAttribute", function);
        return function;
    }();
    constexpr DWORD cloakedAttribute = 14;  // DWMWA_CLOAKED, Windows 8 and later
    DWORD cloaked = 0;
    if (!getAttribute || getAttribute(windowOf(window), cloakedAttribute, &cloaked, sizeof(cloaked)) != S_OK)
        return false;
    return cloaked != 0;
}

TopLevelWindows readTopLevelWindows(WindowHandle described)
{
    HWND window = windowOf(described);
    std::unordered_map<DWORD, std::wstring> programs = programsByProcess();
    TopLevelWindows windows;
    windows.counted = countedAmong(topLevelWindows(), programs);
    TopLevelWindow read = readWindow(window, programs);
    if (IsWindow(window)) windows.described = read;  // asked last: gone meanwhile reads as gone
    return windows;
}
