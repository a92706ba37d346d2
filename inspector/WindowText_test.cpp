/*
 * Checks textLines: splitting at line feeds, cutting each part at its first carriage return, and
 * appending "...." only past the 132-byte threshold.
 */
#include "inspector/WindowText.h"

#include <gtest/gtest.h>

using Lines = std::vector<Text>;

TEST(TextLines, CutsAtLineFeedsAndEachPartAtItsFirstCarriageReturn)
{
    struct Case {
        const char* text;
        Lines lines;
    };
    // In the last case, the part "x\r\ry" is cut to "x", "z\r" to "z", and "y" is lost with the
    // cut.
    const Case cases[] = {
        {"字符: one line", {"字符: one line"}},
        {"字符: first\r\nsecond", {"字符: first", "second"}},
        {"字符: ends\r\n", {"字符: ends", ""}},
        {"字符: first\rsecond", {"字符: first"}},
        {"字符: word\nword", {"字符: word", "word"}},
        {"字符: a\n\nb", {"字符: a", "", "b"}},
        {"字符: ", {"字符: "}},
        {"字符: x\r\ry\nz\r", {"字符: x", "z"}},
    };
    for (const auto& c : cases) EXPECT_EQ(textLines(c.text), c.lines) << c.text;
}

TEST(TextLines, MarksATextThatFilledTheBuffer)
{
    const Text prefix = "字符: ";
    // The thresholds below assume this six-byte prefix.
    ASSERT_EQ(prefix.size(), 6u);
    // 6 + 126 = 132 is not over the limit, so no mark; 6 + 127 = 133 gets one.
    EXPECT_EQ(textLines(prefix + Text(126, 'a')), Lines{prefix + Text(126, 'a')});
    EXPECT_EQ(textLines(prefix + Text(127, 'a')), Lines{prefix + Text(127, 'a') + "...."});
    // The mark ends the last line; a carriage return there cuts it off with the rest.
    EXPECT_EQ(textLines(prefix + Text(120, 'a') + "\nbbbbbb"), (Lines{prefix + Text(120, 'a'), "bbbbbb...."}));
    EXPECT_EQ(textLines(prefix + Text(120, 'a') + "\nbb\rbbb"), (Lines{prefix + Text(120, 'a'), "bb"}));
}
