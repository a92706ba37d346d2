#include "WindowQuery.h"
#include "WindowQuerySeam.h"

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

std::string queryClassName(WindowHandle window)
{
    wchar_t name[256] = {};  // class names have at most 256 characters, the zero included
    if (GetClassNameW(windowOf(window), name, 256) == 0) name[0] = L'\0';
    return fromUnicode(name);
}

WindowHandle parentOf(WindowHandle window) { return handleOf(GetParent(windowOf(window))); }

namespace {

constexpr int scratchCharacters = 1024;

bool threadHasEnded(TextQueryBuffers::ThreadId threadId)
{
    owners::KernelHandle thread(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, threadId));
    if (!thread) return true;
    DWORD exitCode = 0;
    return GetExitCodeThread(thread.get(), &exitCode) && exitCode != STILL_ACTIVE;
}

TextQueryBuffers scratchBuffers(scratchCharacters, threadHasEnded);

// The thread that answers a window's messages, and whether it is one of this process.
struct AnsweringThread {
    DWORD id = 0;
    bool ofThisProcess = false;
};

AnsweringThread answeringThreadOf(HWND window)
{
    DWORD processId = 0;
    DWORD threadId = GetWindowThreadProcessId(window, &processId);
    return {threadId, threadId != 0 && processId == GetCurrentProcessId()};
}

wchar_t* scratchFor(const AnsweringThread& thread)
{
    return thread.ofThisProcess ? scratchBuffers.forOwnThread(thread.id) : scratchBuffers.forOtherProcesses();
}

}  // namespace

WindowTextAnswer queryWindowText(WindowHandle window, int limit)
{
    if (limit <= 0) return {true, {}, 0, false};
    if (limit > scratchCharacters) limit = scratchCharacters;
    HWND target = windowOf(window);
    AnsweringThread answering = answeringThreadOf(target);
    wchar_t* scratch = scratchFor(answering);
    // (A late answer of the same thread may still land here before this query is answered.)
    markUnstored(scratch, static_cast<std::size_t>(limit));
    if (answering.id == GetCurrentThreadId()) {
        // A window of this thread answers in a call of its procedure, as Windows makes it for
        // a sent message; nothing can hang there. (Wine 10's SendMessageTimeout hands such a
        // window a copy of the buffer instead, and brings back a zero where it stored nothing.)
        SendMessageW(target, WM_GETTEXT, static_cast<WPARAM>(limit), reinterpret_cast<LPARAM>(scratch));
    } else {
        DWORD_PTR copied = 0;
        LRESULT answered = SendMessageTimeoutW(target, WM_GETTEXT, static_cast<WPARAM>(limit),
                                               reinterpret_cast<LPARAM>(scratch), SMTO_ABORTIFHUNG,
                                               windowTextAnswerMs, &copied);
        if (answered == 0 && IsWindow(target)) return {};  // timed out, or its thread is hung
    }
    StoredCharacters stored = readStored(scratch, static_cast<std::size_t>(limit));
    return {true, fromUnicode(stored.characters), stored.characters.size(), stored.ended};
}

std::size_t seams::windowTextBuffersHeld() { return scratchBuffers.held(); }
