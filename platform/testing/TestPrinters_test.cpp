#include "platform/testing/TestPrinters.h"

#include <gtest/gtest-spi.h>

// What a failing comparison prints: the values, and texts as UTF-8. The expected UTF-8 is
// written as bytes, because this source's literals are compiled into code page 936.
TEST(TestPrinters, PrintTheValuesOfTheProgramsTypes)
{
    EXPECT_EQ(testing::PrintToString(Point{-3, 7}), "(-3, 7)");
    EXPECT_EQ(testing::PrintToString(Size{640, 480}), "640 x 480");
    EXPECT_EQ(testing::PrintToString(Rect{-1024, 5, 300, 20}), "(-1024, 5) 300 x 20");
    EXPECT_EQ(testing::PrintToString(Colour{255, 0, 128}), "rgb(255, 0, 128)");
    EXPECT_EQ(testing::PrintToString(StringList{}), "{}");
    // Each line as UTF-8 (中文), an empty line kept, a byte 936 has no character for escaped.
    EXPECT_EQ(testing::PrintToString(StringList{"中文", "", "a\"\r\n\x80"}),
              "{\"\xE4\xB8\xAD\xE6\x96\x87\", \"\", \"a\\\"\\r\\n\\x80\"}");
}

TEST(TestPrinters, TextsCompareAsBytesAndShowAsUtf8)
{
    EXPECT_TEXT_EQ(Text("句柄: 9"), Text("句柄: 9"));
    // A lead byte at the end has no character; a trail byte 936 lacks is no character.
    const struct {
        Text text;
        const char* shown;
    } cases[] = {
        {"类名", "\"\xE7\xB1\xBB\xE5\x90\x8D\""},
        {"x\xD6", "\"x\\xD6\""},
        {"\xD6\x7F", "\"\\xD6\\x7F\""},
        {std::string("a\0b", 3), "\"a\\x00b\""},
    };
    for (const auto& c : cases) EXPECT_EQ(quotedAsUtf8(c.text), c.shown) << c.shown;
    // The message names both sides as the characters they are.
    EXPECT_NONFATAL_FAILURE(EXPECT_TEXT_EQ(Text("字符: 中"), Text("字符: 文")),
                            "Which is: \"\xE5\xAD\x97\xE7\xAC\xA6: \xE4\xB8\xAD\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_TEXT_EQ(Text("字符: 中"), Text("字符: 文")),
                            "Which is: \"\xE5\xAD\x97\xE7\xAC\xA6: \xE6\x96\x87\"");
    // Texts differing in one byte only, even one no character shows, are not equal.
    EXPECT_NONFATAL_FAILURE(EXPECT_TEXT_EQ(Text("a "), Text("a\t")), "\"a\\t\"");
}
