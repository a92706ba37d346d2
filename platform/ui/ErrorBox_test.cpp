/*
 * Table-driven checks of errorBoxText: messages end in a byte above, equal to or below '.',
 * including control characters and high UTF-8 bytes, plus the empty message, which stays empty.
 */
#include "ErrorBox.h"

#include <gtest/gtest.h>

struct BoxTextCase {
    const char* message;
    const char* shown;
};

TEST(ErrorBoxText, AddsAFullStopUnlessTheLastByteSortsAtOrBelowIt)
{
    const BoxTextCase cases[] = {
        {"Host not found", "Host not found."},
        {"Read Timeout", "Read Timeout."},
        {"Already ends.", "Already ends."},
        {"List index out of bounds (0)", "List index out of bounds (0)"},  // ')' sorts below '.'
        {"Socket Error # 10061\r\n", "Socket Error # 10061\r\n"},          // line feed sorts below
        {"ends in a space ", "ends in a space "},
        {"ends in a comma,", "ends in a comma,"},
        {"ends in a slash/", "ends in a slash/."},                          // '/' sorts above '.'
        {"ends in 9", "ends in 9."},
        {"中文结尾", "中文结尾."},                                           // high bytes sort above
        {"", ""},
    };
    // Each failure carries its message, so the failing row can be told apart in the output.
    for (const auto& c : cases) EXPECT_EQ(errorBoxText(c.message), c.shown) << "message: " << c.message;
}
