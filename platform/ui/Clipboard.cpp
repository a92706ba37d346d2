#include "Clipboard.h"
#include "ClipboardSeam.h"

#include <cstring>
#include <new>

#include "platform/Win32.h"

namespace {
bool memoryRefused = false;
}  // namespace

namespace ui {

namespace {

// Chinese (PRC): what the CF_TEXT bytes are, for the system's conversions on a system
// whose own code page is not 936.
const LCID chineseLocale = 0x0804;

// A movable global block holding these bytes, as the clipboard takes them.
HGLOBAL globalCopy(const void* bytes, std::size_t size)
{
    if (memoryRefused) throw std::bad_alloc();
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

// The clipboard held open, and closed again on every path, also when building the text
// or its memory raises: open, no other program can use it.
class OpenedClipboard {
public:
    // Tries for about retryMs while another program holds it open.
    OpenedClipboard(HWND owner, int retryMs)
    {
        DWORD start = GetTickCount();
        while (!(open_ = OpenClipboard(owner) != FALSE)) {
            if (static_cast<int>(GetTickCount() - start) >= retryMs) return;
            Sleep(10);
        }
    }
    ~OpenedClipboard()
    {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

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
    OpenedClipboard clipboard(owner, retryMs);
    if (!clipboard) return false;
    // Refused (the clipboard was closed under us, by the previous owner as it let go):
    // nothing of ours is on it, so no success is reported.
    if (!EmptyClipboard()) return false;
    Text bytes = fromUnicode(text);
    give(CF_TEXT, globalCopy(bytes.c_str(), bytes.size() + 1));
    give(CF_UNICODETEXT, globalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
    give(CF_LOCALE, globalCopy(&chineseLocale, sizeof(chineseLocale)));
    return true;
}

}  // namespace ui

seams::RefuseClipboardMemory::RefuseClipboardMemory() { memoryRefused = true; }

seams::RefuseClipboardMemory::~RefuseClipboardMemory() { memoryRefused = false; }
