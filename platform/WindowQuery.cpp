#include "WindowQuery.h"

#include <cstring>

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

// The text query goes through a buffer of its own. A window of this process whose
// thread answers only after the wait has ended still writes into the buffer it was
// given, so a buffer given to such a late answer is never reused or freed.
struct TextScratch {
    char* bytes = new char[1024];
};
TextScratch scratch;

}  // namespace

bool queryWindowText(WindowHandle window, char* buffer, int limit)
{
    if (limit <= 0) return true;
    if (limit > 1024) limit = 1024;
    std::memcpy(scratch.bytes, buffer, static_cast<std::size_t>(limit));
    DWORD_PTR copied = 0;
    LRESULT answered = SendMessageTimeoutA(windowOf(window), WM_GETTEXT, static_cast<WPARAM>(limit),
                                           reinterpret_cast<LPARAM>(scratch.bytes), SMTO_ABORTIFHUNG,
                                           windowTextAnswerMs, &copied);
    if (answered == 0 && IsWindow(windowOf(window))) {  // timed out, or its thread is hung
        scratch.bytes = new char[1024];  // the old one stays with the late answer
        return false;
    }
    std::memcpy(buffer, scratch.bytes, static_cast<std::size_t>(limit));
    return true;
}
