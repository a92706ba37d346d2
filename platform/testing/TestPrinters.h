// What a failing test prints for the program's own types, in the native and the Windows
// tests alike. googletest would print a Point as its bytes and a text as escaped code page
// 936 bytes; these print the values, and texts as UTF-8, which a terminal and a log show
// as the characters they are. Text is a std::string, so it cannot have a printer of its
// own: compare texts with EXPECT_TEXT_EQ. No Windows header here.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/Graphics.h"
#include "platform/Text.h"

// A text of code page 936 as UTF-8, in double quotes, with quotes, backslashes and
// control characters escaped; a byte that starts no character of 936 is written \xNN.
std::string quotedAsUtf8(const Text& text);

// Found by googletest through the types' namespace.
void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
void PrintTo(const Colour& colour, std::ostream* out);
void PrintTo(const StringList& list, std::ostream* out);

// The two texts' bytes are equal; a failure shows both as UTF-8.
testing::AssertionResult textsEqual(const char* actualExpression, const char* expectedExpression,
                                    const Text& actual, const Text& expected);

#define EXPECT_TEXT_EQ(actual, expected) EXPECT_PRED_FORMAT2(textsEqual, actual, expected)
#define ASSERT_TEXT_EQ(actual, expected) ASSERT_PRED_FORMAT2(textsEqual, actual, expected)
