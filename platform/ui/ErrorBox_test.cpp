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
    for (const auto& c : cases) EXPECT_EQ(errorBoxText(c.message), c.shown) << "message: " << c.message;
}

struct TitleCase {
    const wchar_t* fileName;
    const wchar_t* title;
};

TEST(ApplicationTitle, CutsAtTheFirstFullStopAndLowersEveryLetterAfterTheFirst)
{
    const TitleCase cases[] = {
        {L"Trelvix.exe", L"Trelvix"},
        {L"TRELVIX.EXE", L"Trelvix"},
        {L"trelvix.exe", L"trelvix"},
        {L"My.Tool.exe", L"My"},
        {L"NoDot", L"Nodot"},
        {L"App_Tests.exe", L"App_tests"},
        // U+7646 is B0 41 in code page 936, a trail byte that reads as 'A': it must stay.
        {L"X\u7646Y.exe", L"X\u7646y"},
        // Letters 936 lacks stay as they are.
        {L"Muñoz工具.exe", L"Muñoz工具"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applicationTitle(c.fileName), c.title) << "case " << (&c - cases);
}
