// The conversions at the window system's boundary, as this system makes them.
#include "platform/CodePage936.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPrinters.h"

TEST(CodePage936, TextsGoToUnicodeAndBackUnchanged)
{
    for (const Text& text : {Text(""), Text("ascii"), Text("句柄: 42\r\n类名: Edit"), Text("\x80")})
        EXPECT_TEXT_EQ(fromUnicode(toUnicode(text)), text);
    EXPECT_EQ(toUnicode("汉字"), L"汉字");
    EXPECT_EQ(toUnicode("\x80"), L"\u20AC");  // the euro sign of code page 936
}

TEST(CodePage936, CharactersThat936LacksBecomeQuestionMarks)
{
    EXPECT_TEXT_EQ(fromUnicode(L"Muñoz"), "Mu?oz");
    EXPECT_EQ(fromUnicode(L"\U0001F600"), "??");  // a surrogate pair: two characters 936 lacks
}
