#include "Clipboard.h"

#include <cstring>

#include "platform/Win32.h"

namespace ui {

namespace {

// Chinese (PRC): what the CF_TEXT bytes are, for the system's conversions on a system
// whose own code page is not 936.
const LCID chineseLocale = 0x0804;

// A movable global block holding these bytes, as the clipboard takes them.
HGLOBAL globalCopy(const void* bytes, std::size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    void* locked = GlobalLock(block);
    if (!locked) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(locked, bytes, size);
    GlobalUnlock(block);
    return block;
}

bool openWithin(HWND owner, int retryMs)
{
    DWORD start = GetTickCount();
    while (!OpenClipboard(owner)) {
        if (static_cast<int>(GetTickCount() - start) >= retryMs) return false;
        Sleep(10);
    }
    return true;
}

// Hands the block to the clipboard, which then owns it; frees it when refused.
void give(UINT format, HGLOBAL block)
{
    if (block && !SetClipboardData(format, block)) GlobalFree(block);
}

}  // namespace

bool copyToClipboard(HWND owner, const Text& text, int retryMs)
{
    return copyToClipboard(owner, toUnicode(text), retryMs);
}

bool copyToClipboard(HWND owner, const std::wstring& text, int retryMs)
{
    if (!openWithin(owner, retryMs)) return false;
    // Refused (the clipboard was closed under us, by the previous owner as it let go):
    // nothing of ours is on it, so no success is reported.
    if (!EmptyClipboard()) {
        CloseClipboard();
        return false;
    }
    Text bytes = fromUnicode(text);
    give(CF_TEXT, globalCopy(bytes.c_str(), bytes.size() + 1));
    give(CF_UNICODETEXT, globalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
    give(CF_LOCALE, globalCopy(&chineseLocale, sizeof(chineseLocale)));
    CloseClipboard();
    return true;
}

}  // namespace ui
