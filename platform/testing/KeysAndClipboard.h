// Helpers for tests of the hot key and the clipboard: real key input and real clipboard
// reads and writes.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace wine_test {

// Presses the modifiers in order, then the key, and lets go in reverse order, through
// the system's input queue (SendInput).
void pressCombination(std::initializer_list<unsigned> modifiers, unsigned key);

// The pointer moved to this screen point, and the left button clicked where the pointer
// is, through the system's input queue (SendInput), as a user's mouse does it; messages
// are handled meanwhile. The move returns whether the pointer got there.
bool movePointerByInput(int x, int y);
void clickByInput();
void leftButtonByInput(bool down);  // half a click: pressed or let go

// Handles messages until the condition holds or the time is up; returns the condition.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// The clipboard's text as code page 936 bytes (CF_TEXT) or as Unicode (CF_UNICODETEXT),
// or "(none)" when the clipboard has no such format.
Text clipboardBytes();
std::wstring clipboardUnicode();
// The formats on the clipboard in the order the system lists them (those its owner set
// first, then those the system would make from them), and the locale of its CF_TEXT
// (CF_LOCALE), or 0 when it has none.
std::vector<unsigned> clipboardFormats();
unsigned long clipboardLocale();
// Replaces the clipboard's contents with this text (CF_TEXT only).
void putOnClipboard(const Text& text);

}  // namespace wine_test
