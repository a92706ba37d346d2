// The system clipboard.
#pragma once

#include <string>

#include "platform/Text.h"
#include "platform/WindowsTypes.h"

namespace ui {

// Replaces the clipboard's contents with the text, both as code page 936 bytes and as
// Unicode text, with Chinese (PRC) as the locale of the bytes; owner is the window that owns the new contents. While another program
// holds the clipboard open, tries again for about retryMs; then gives up, leaves the
// clipboard as it was and returns false.
bool copyToClipboard(NativeWindow owner, const Text& text, int retryMs = 100);
// The same for a text made as Unicode; its code page 936 form ("?" for what 936 lacks)
// goes with it as CF_TEXT.
bool copyToClipboard(NativeWindow owner, const std::wstring& text, int retryMs = 100);

}  // namespace ui
