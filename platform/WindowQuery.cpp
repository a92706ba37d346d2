#include "WindowQuery.h"

#include <cstring>
#include <map>
#include <memory>

#include "Win32.h"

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

void queryClassName(WindowHandle window, char* buffer, int limit)
{
    if (GetClassNameA(windowOf(window), buffer, limit) == 0) buffer[0] = '\0';
}

WindowHandle parentOf(WindowHandle window) { return handleOf(GetParent(windowOf(window))); }

namespace {

constexpr int scratchBytes = 1024;
using Scratch = std::unique_ptr<char[]>;

// The text query goes through a buffer of its own. The system copies the text of a
// window of another process, so nothing lands there once the wait has ended: one buffer
// serves all of them. A thread of this process that answers only after the wait has
// ended still writes into the buffer it was given; but a thread answers sent messages
// in order, so by the time it answers a later query in time, all its late answers have
// landed. Each such thread therefore keeps one buffer, reused for every query to its
// windows: however long a hung window is asked, no more buffers are held than threads.
Scratch otherProcessScratch = std::make_unique<char[]>(scratchBytes);
std::map<DWORD, Scratch> ownThreadScratch;

bool threadHasEnded(DWORD threadId)
{
    HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, threadId);
    if (!thread) return true;
    DWORD exitCode = 0;
    bool ended = GetExitCodeThread(thread, &exitCode) && exitCode != STILL_ACTIVE;
    CloseHandle(thread);
    return ended;
}

// A thread that has ended writes nothing more: its buffer goes.
void dropBuffersOfEndedThreads()
{
    std::erase_if(ownThreadScratch, [](const auto& entry) { return threadHasEnded(entry.first); });
}

char* scratchFor(HWND window)
{
    DWORD processId = 0;
    DWORD threadId = GetWindowThreadProcessId(window, &processId);
    if (threadId == 0 || processId != GetCurrentProcessId()) return otherProcessScratch.get();
    Scratch& scratch = ownThreadScratch[threadId];
    if (!scratch) {
        dropBuffersOfEndedThreads();
        scratch = std::make_unique<char[]>(scratchBytes);
    }
    return scratch.get();
}

}  // namespace

bool queryWindowText(WindowHandle window, char* buffer, int limit)
{
    if (limit <= 0) return true;
    if (limit > scratchBytes) limit = scratchBytes;
    HWND target = windowOf(window);
    char* scratch = scratchFor(target);
    // What the window does not write stays as the caller had it. (A late answer of the
    // same thread may still land here before this query is answered.)
    std::memcpy(scratch, buffer, static_cast<std::size_t>(limit));
    DWORD_PTR copied = 0;
    LRESULT answered = SendMessageTimeoutA(target, WM_GETTEXT, static_cast<WPARAM>(limit),
                                           reinterpret_cast<LPARAM>(scratch), SMTO_ABORTIFHUNG,
                                           windowTextAnswerMs, &copied);
    if (answered == 0 && IsWindow(target)) return false;  // timed out, or its thread is hung
    std::memcpy(buffer, scratch, static_cast<std::size_t>(limit));
    return true;
}

std::size_t windowTextBuffersHeld() { return ownThreadScratch.size() + 1; }
