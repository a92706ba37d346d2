/*
 * Runs a table of source, delimiter and expected pieces through SplitText, covering repeated,
 * leading, trailing and absent delimiters, case, partial matches, multibyte text and an empty
 * delimiter.
 */
#include "banner/SplitText.h"

#include <gtest/gtest.h>

TEST(SplitText, DropsEmptyPiecesBeforeADelimiterButAlwaysAddsTheRest)
{
    struct Case {
        const char* source;
        const char* delimiter;
        StringList pieces;
    };
    const Case cases[] = {
        {"a*b*c", "*", {"a", "b", "c"}},
        {"a**b", "*", {"a", "b"}},
        {"*a", "*", {"a"}},
        {"a*", "*", {"a", ""}},
        {"", "*", {""}},
        {"*", "*", {""}},
        {"no delimiter", "*", {"no delimiter"}},
        {"one<BR>two<BR><BR>three", "<BR>", {"one", "two", "three"}},
        {"one<br>two", "<BR>", {"one<br>two"}},  // case-sensitive
        {"x<BR", "<BR>", {"x<BR"}},
        {"中文*广告", "*", {"中文", "广告"}},
        {"abc", "", {"abc"}},
    };
    // Each failure prints its source, so the failing row is named.
    for (const auto& c : cases) EXPECT_EQ(SplitText(c.source, c.delimiter), c.pieces) << c.source;
}
