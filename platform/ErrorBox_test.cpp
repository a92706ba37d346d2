/*
 * Checks errorBoxText's full-stop rule and applicationTitle's cutting of file names. Each test
 * runs a table of inputs against expected results and names the failing input in any mismatch.
 */
#include "platform/ErrorBox.h"

#include <gtest/gtest.h>

struct BoxTextCase {
    const char* message;
    const char* shown;
};

TEST(ErrorBoxText, AddsAFullStopUnlessTheLastByteSortsAtOrBelowIt)
{
    // The last byte is compared as unsigned. 'e' (0x65) and '9' are above '.' (0x2E), so they get
    // a stop. ')' (0x29), '\n', space and ',' are below, so they don't. A final '.' is not above
    // itself, so it never gains a second stop.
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
    for (const auto& c : cases) EXPECT_EQ(errorBoxText(c.message), c.shown) << "message: " << c.message;
}

struct TitleCase {
    const char* fileName;
    const char* title;
};

TEST(ApplicationTitle, CutsAtTheFirstFullStopAndLowersEveryLetterAfterTheFirst)
{
    // Only letters after the first are lowered, so "TRELVIX" becomes "Trelvix". "NoDot" has no
    // full stop, so the whole name is kept before lowering.
    const TitleCase cases[] = {
        {"Trelvix.exe", "Trelvix"},
        {"TRELVIX.EXE", "Trelvix"},
        {"trelvix.exe", "trelvix"},
        {"My.Tool.exe", "My"},
        {"NoDot", "Nodot"},
        {"App_Tests.exe", "App_tests"},
        // B0 41 is one double-byte character whose trail byte reads as 'A': it must stay.
        {"X\xB0\x41Y.exe", "X\xB0\x41y"},
    };
    for (const auto& c : cases) EXPECT_EQ(applicationTitle(c.fileName), c.title) << "file: " << c.fileName;
}
