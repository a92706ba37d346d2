// The program's texts are code page 936 bytes; the window system speaks Unicode. Every
// text that crosses into or out of the window system goes through these, on every
// system, whatever its own ANSI code page is (never CP_ACP, never the thread's locale).
#pragma once

#include <string>

#include "Text.h"

// The Unicode (UTF-16) form of a code page 936 text.
std::wstring toUnicode(const Text& text);

// The code page 936 form of a Unicode text; a character 936 lacks becomes what the
// system's own conversion makes of it, as the A functions on a 936 system do ("?", or
// where the system has one, a look-alike).
Text fromUnicode(const std::wstring& text);
