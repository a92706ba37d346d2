// Texts another program chose (a title, a class name, an element's name), made safe to
// paste: they go into a block of lines that scripts and bug trackers read, so nothing in
// them may end the text early, break a line, steer a terminal or turn the text's direction.
// The texts are UTF-16 units, as the system gives them. No Windows header here.
#pragma once

#include <cstddef>
#include <string>

// Every control character (U+0000-U+001F, TAB included, and U+007F-U+009F), the line and
// paragraph separators (U+2028, U+2029) and the direction marks, embeddings, overrides and
// isolates (U+200E, U+200F, U+061C, U+202A-U+202E, U+2066-U+2069) read as a space; a
// surrogate that is not half of a pair reads as U+FFFD. Everything else stays as it is.
std::wstring cleanForeignText(std::wstring text);

// Whether cleanForeignText would change anything in text.
bool cleaningChanges(const std::wstring& text);

// At most limit UTF-16 units, "..." added when cut; a character made of two units is never
// split (the cut falls before it).
std::wstring cutForeignText(const std::wstring& text, std::size_t limit);
