// How a window's text becomes overlay lines. No Windows header here.
#pragma once

#include <vector>

#include "platform/Text.h"

// The prefixed text as lines: "...." is appended when the text filled the query buffer
// (the prefixed text is longer than 132 bytes); then the text is split at every line
// feed, each part cut short at its first carriage return, empty parts kept.
std::vector<Text> textLines(const Text& prefixedText);
