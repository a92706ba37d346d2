#include "inspector/ForeignText.h"

#include <gtest/gtest.h>

struct CleaningCase {
    std::wstring in;
    std::wstring out;
};

TEST(ForeignText, ControlAndDirectionCharactersReadAsSpacesAndLoneSurrogatesAsReplacement)
{
    const std::wstring pair = L"\xD83D\xDE00";  // one character outside the basic plane
    const CleaningCase cases[] = {
        {std::wstring(L"a\0b", 3), L"a b"},
        {L"a\tb\rc\nd", L"a b c d"},
        {L"\x1B[31mred", L" [31mred"},
        {L"\x07\x7F\x80\x9F", L"    "},
        {L"\x2028\x2029", L"  "},
        {L"\x200E\x200F\x061C", L"   "},
        {L"\x202A\x202B\x202C\x202D\x202E", L"     "},
        {L"\x2066\x2067\x2068\x2069", L"    "},
        {L"x\xD800y", L"x\xFFFDy"},             // a high half alone
        {L"x\xDC00y", L"x\xFFFDy"},             // a low half alone
        {L"\xDC00\xD800", L"\xFFFD\xFFFD"},     // halves the wrong way round
        {L"end\xD83D", L"end\xFFFD"},           // a high half last
        {pair + L"按钮", pair + L"按钮"},        // a whole pair and Chinese stay
        {L"\xA0\x200B\x20AC\xFFFD", L"\xA0\x200B\x20AC\xFFFD"},  // next to the ranges: kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cleanForeignText(c.in), c.out) << testing::PrintToString(c.in);
        EXPECT_EQ(cleaningChanges(c.in), c.in != c.out) << testing::PrintToString(c.in);
    }
}

TEST(ForeignText, CutKeepsTheLimitAndNeverSplitsAPair)
{
    EXPECT_EQ(cutForeignText(std::wstring(256, L'a'), 256), std::wstring(256, L'a'));
    EXPECT_EQ(cutForeignText(std::wstring(257, L'a'), 256), std::wstring(256, L'a') + L"...");
    // The pair straddles the limit: the cut falls before it.
    std::wstring straddling = std::wstring(255, L'a') + L"\xD83D\xDE00" + L"b";
    EXPECT_EQ(cutForeignText(straddling, 256), std::wstring(255, L'a') + L"...");
    // The pair ends exactly at the limit: kept whole.
    std::wstring fitting = std::wstring(254, L'a') + L"\xD83D\xDE00" + L"b";
    EXPECT_EQ(cutForeignText(fitting, 256), std::wstring(254, L'a') + L"\xD83D\xDE00...");
}
