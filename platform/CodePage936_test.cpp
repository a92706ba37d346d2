// The conversions at the window system's boundary, as this system makes them.
#include "platform/CodePage936.h"

#include <gtest/gtest.h>

TEST(CodePage936, TextsGoToUnicodeAndBackUnchanged)
{
    for (const Text& text : {Text(""), Text("ascii"), Text("句柄: 42\r\n类名: Edit"), Text("\x80")})
        EXPECT_EQ(fromUnicode(toUnicode(text)), text) << text;
    EXPECT_EQ(toUnicode("汉字"), L"汉字");
    EXPECT_EQ(toUnicode("\x80"), L"\u20AC");  // the euro sign of code page 936
}

struct WithinCase {
    const wchar_t* text;
    std::size_t maxBytes;
    Text bytes;
};

TEST(CodePage936, CutsToWholeCharactersWithinTheLimit)
{
    const WithinCase cases[] = {
        {L"abc", 0, ""},
        {L"abc", 2, "ab"},
        {L"a汉", 2, "a"},          // the double-byte character would not fit: left out
        {L"a汉", 3, "a汉"},
        {L"汉字", 3, "汉"},
        {L"ab\0cd", 10, "ab"},     // up to the first zero character
        {L"Muñoz", 10, "Mu?oz"},   // a character 936 lacks
        {L"\U0001F600", 10, "??"}, // a surrogate pair: two characters 936 lacks
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromUnicodeWithin(c.text, c.maxBytes), c.bytes) << "limit " << c.maxBytes << ", " << c.bytes;
}
