#include "WindowFacts.h"

#include "platform/Win32.h"

#include <tlhelp32.h>

namespace {

// The program file's name as a process snapshot lists it: no right to open the process
// is needed for that.
std::wstring processNameOf(DWORD processId)
{
    owners::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return {};
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        if (entry.th32ProcessID == processId) return entry.szExeFile;
    return {};
}

// The full path, asked with the least right there is; none when the system refuses.
std::optional<std::wstring> processPathOf(DWORD processId)
{
    owners::KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return std::nullopt;
    std::wstring path(32768, L'\0');
    DWORD length = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return std::nullopt;
    path.resize(length);
    return path;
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

// The class name followed by the window's place among the root's descendants of that
// class name, in the order EnumChildWindows lists them.
std::wstring classNNOf(HWND window, HWND root)
{
    struct Count {
        HWND window;
        std::wstring className;
        unsigned seen = 0;
        bool found = false;
    } count{window, classNameOf(window)};
    EnumChildWindows(
        root,
        [](HWND descendant, LPARAM data) -> BOOL {
            auto& count = *reinterpret_cast<Count*>(data);
            if (classNameOf(descendant) == count.className) ++count.seen;
            count.found = descendant == count.window;
            return !count.found;
        },
        reinterpret_cast<LPARAM>(&count));
    // Not listed (moved to another top-level window meanwhile): the class name alone.
    return count.found ? count.className + std::to_wstring(count.seen) : count.className;
}

std::optional<ChildIdentity> childIdentityOf(HWND window)
{
    HWND root = GetAncestor(window, GA_ROOT);
    if (!root || root == window) return std::nullopt;
    ChildIdentity identity;
    identity.controlId = static_cast<std::uint32_t>(GetDlgCtrlID(window));
    identity.classNN = classNNOf(window, root);
    identity.topLevel = handleOf(root);
    identity.topLevelClass = classNameOf(root);
    identity.topLevelTitle = storedTitleOf(root);
    return identity;
}

}  // namespace

std::wstring windowClassName(WindowHandle window) { return classNameOf(windowOf(window)); }

std::wstring storedWindowTitle(WindowHandle window) { return storedTitleOf(windowOf(window)); }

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
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    facts.clientOrigin = {origin.x, origin.y};
    facts.style = static_cast<std::uint32_t>(GetWindowLongW(window, GWL_STYLE));
    facts.extendedStyle = static_cast<std::uint32_t>(GetWindowLongW(window, GWL_EXSTYLE));
    facts.dpiAwareness = windowDpiAwareness(handle);  // none before Windows 10 1607: the line is left out
    facts.child = childIdentityOf(window);
    // Gone while it was asked: say so rather than mix a dead window's answers.
    if (!IsWindow(window)) return {};
    return facts;
}
