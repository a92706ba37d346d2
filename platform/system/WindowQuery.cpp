#include "WindowQuery.h"
#include "WindowQuerySeam.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "TextQueryBuffers.h"
#include "platform/Win32.h"

WindowHandle handleOf(HWND window) { return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window)); }

HWND windowOf(WindowHandle handle)
{
    // Window handles are 32-bit values, sign-extended on 64-bit Windows.
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(handle)));
}

Point pointerPosition()
{
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

WindowHandle windowAt(Point screenPoint) { return handleOf(WindowFromPoint({screenPoint.x, screenPoint.y})); }

Size screenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

namespace {

// The code page 936 form of the Unicode text into the caller's buffer of limit bytes: as
// many whole characters as fit before the zero byte.
void storeWithin(const wchar_t* text, char* buffer, int limit)
{
    Text bytes = fromUnicodeWithin(text, static_cast<std::size_t>(limit - 1));
    std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = '\0';
}

}  // namespace

void queryClassName(WindowHandle window, char* buffer, int limit)
{
    if (limit <= 0) return;
    wchar_t name[256] = {};  // class names have at most 256 characters, the zero included
    if (GetClassNameW(windowOf(window), name, 256) == 0) name[0] = L'\0';
    storeWithin(name, buffer, limit);
}

WindowHandle parentOf(WindowHandle window) { return handleOf(GetParent(windowOf(window))); }

namespace {

constexpr int scratchCharacters = 1024;

bool threadHasEnded(TextQueryBuffers::ThreadId threadId)
{
    ui::KernelHandle thread(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, threadId));
    if (!thread) return true;
    DWORD exitCode = 0;
    return GetExitCodeThread(thread.get(), &exitCode) && exitCode != STILL_ACTIVE;
}

TextQueryBuffers scratchBuffers(scratchCharacters, threadHasEnded);

wchar_t* scratchFor(HWND window)
{
    DWORD processId = 0;
    DWORD threadId = GetWindowThreadProcessId(window, &processId);
    if (threadId == 0 || processId != GetCurrentProcessId()) return scratchBuffers.forOtherProcesses();
    return scratchBuffers.forOwnThread(threadId);
}

}  // namespace

bool queryWindowText(WindowHandle window, char* buffer, int limit)
{
    if (limit <= 0) return true;
    if (limit > scratchCharacters) limit = scratchCharacters;
    HWND target = windowOf(window);
    wchar_t* scratch = scratchFor(target);
    // What the window does not write stays as the caller had it: the scratch starts as
    // the Unicode form of the caller's text. (A late answer of the same thread may still
    // land here before this query is answered.)
    std::wstring before = toUnicode(Text(buffer, strnlen(buffer, static_cast<std::size_t>(limit))));
    before.resize(std::min(before.size(), static_cast<std::size_t>(limit - 1)));
    std::wmemcpy(scratch, before.c_str(), before.size() + 1);
    DWORD_PTR copied = 0;
    LRESULT answered = SendMessageTimeoutW(target, WM_GETTEXT, static_cast<WPARAM>(limit),
                                           reinterpret_cast<LPARAM>(scratch), SMTO_ABORTIFHUNG,
                                           windowTextAnswerMs, &copied);
    if (answered == 0 && IsWindow(target)) return false;  // timed out, or its thread is hung
    scratch[limit - 1] = L'\0';
    storeWithin(scratch, buffer, limit);
    return true;
}

std::size_t seams::windowTextBuffersHeld() { return scratchBuffers.held(); }
