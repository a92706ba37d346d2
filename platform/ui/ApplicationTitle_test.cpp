#include "ApplicationTitle.h"

#include <gtest/gtest.h>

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
