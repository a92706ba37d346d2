// Cuts a text at every occurrence of a delimiter.
#pragma once

#include "platform/Text.h"

// Byte-exact and case-sensitive. Empty pieces before a delimiter are dropped; the part
// after the last delimiter is always added, even when it is empty. So "a**b" at "*"
// gives "a", "b"; "*a" gives "a"; "a*" gives "a", ""; "" gives "".
StringList SplitText(const Text& source, const Text& delimiter);
