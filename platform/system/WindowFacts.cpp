#include "WindowFacts.h"

#include "platform/Win32.h"

#include <tlhelp32.h>

namespace {

// The program file's name as a process snapshot lists it: no right to open the process
// is needed for that.
std::wstring processNameOf(DWORD processId)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return {};
    std::wstring name;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == processId) {
            name = entry.szExeFile;
            break;
        }
    }
    CloseHandle(snapshot);
    return name;
}

// The full path, asked with the least right there is; none when the system refuses.
std::optional<std::wstring> processPathOf(DWORD processId)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return std::nullopt;
    std::wstring path(32768, L'\0');
    DWORD length = static_cast<DWORD>(path.size());
    BOOL read = QueryFullProcessImageNameW(process, 0, path.data(), &length);
    CloseHandle(process);
    if (!read) return std::nullopt;
    path.resize(length);
    return path;
}

// Systems before Windows 10 1607 have no per-window awareness: the line is left out there.
std::optional<DpiAwareness> dpiAwarenessOf(HWND window)
{
    using WindowContext = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using AwarenessOf = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    using ContextsEqual = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);
    HMODULE user = GetModuleHandleW(L"user32.dll");
    if (!user) return std::nullopt;
    auto find = [user](const char* name) { return reinterpret_cast<void*>(GetProcAddress(user, name)); };
    auto windowContext = reinterpret_cast<WindowContext>(find("GetWindowDpiAwarenessContext"));
    auto awarenessOf = reinterpret_cast<AwarenessOf>(find("GetAwarenessFromDpiAwarenessContext"));
    auto contextsEqual = reinterpret_cast<ContextsEqual>(find("AreDpiAwarenessContextsEqual"));
    if (!windowContext || !awarenessOf || !contextsEqual) return std::nullopt;
    DPI_AWARENESS_CONTEXT context = windowContext(window);
    if (!context) return std::nullopt;
    if (contextsEqual(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return DpiAwareness::perMonitorV2;
    switch (awarenessOf(context)) {
    case DPI_AWARENESS_UNAWARE: return DpiAwareness::unaware;
    case DPI_AWARENESS_SYSTEM_AWARE: return DpiAwareness::system;
    case DPI_AWARENESS_PER_MONITOR_AWARE: return DpiAwareness::perMonitor;
    default: return std::nullopt;
    }
}

}  // namespace

WindowFacts readWindowFacts(WindowHandle handle)
{
    WindowFacts facts;
    HWND window = windowOf(handle);
    DWORD processId = 0;
    DWORD threadId = GetWindowThreadProcessId(window, &processId);
    RECT outer{}, client{};
    if (threadId == 0 || !GetWindowRect(window, &outer) || !GetClientRect(window, &client)) return facts;
    facts.exists = true;
    facts.handle = handle;
    facts.processName = processNameOf(processId);
    facts.processId = processId;
    facts.processPath = processPathOf(processId);
    facts.threadId = threadId;
    facts.window = fromRECT(outer);
    facts.client = {client.right - client.left, client.bottom - client.top};
    facts.style = static_cast<std::uint32_t>(GetWindowLongW(window, GWL_STYLE));
    facts.extendedStyle = static_cast<std::uint32_t>(GetWindowLongW(window, GWL_EXSTYLE));
    facts.dpiAwareness = dpiAwarenessOf(window);
    // Gone while it was asked: say so rather than mix a dead window's answers.
    if (!IsWindow(window)) return {};
    return facts;
}
