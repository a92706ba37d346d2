/*
 * Unit tests for the byte-text helpers, each fixing one rule: unsigned decimals over their full
 * range, trimming that stops at the first byte above 32, cutting to whole double-byte characters,
 * CR LF joining, the list's order and index errors, and wide path splitting.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPrinters.h"

TEST(Decimal, IsPlainWithoutGroupingAndNeverNegativeForUnsigned)
{
    EXPECT_EQ(decimal(std::uint32_t{0}), "0");
    EXPECT_EQ(decimal(std::uint32_t{4294967295u}), "4294967295");
    EXPECT_EQ(decimal(std::uint64_t{18446744073709551615ull}), "18446744073709551615");
    EXPECT_EQ(decimal(-7), "-7");
}

TEST(TrimRight, RemovesSpacesAndEveryControlByteAtTheEndOnly)
{
    EXPECT_EQ(trimRight("  a b \t\r\n\x01 "), "  a b");
    // The explicit length of 3 keeps the two zero bytes; a plain literal would end at the first
    // one.
    EXPECT_EQ(trimRight(std::string("x\0\0", 3)), "x");
    EXPECT_EQ(trimRight(" \r\n"), "");
    // Bytes above 32 stay, the high bytes of double-byte characters included.
    EXPECT_TEXT_EQ(trimRight("\xD7\xD6!"), "\xD7\xD6!");
}

TEST(WholeCharactersWithin, CutsAtTheLimitAndLeavesOutADoubleByteCharacterThatWouldNotFit)
{
    struct Case {
        Text text;
        std::size_t maxBytes;
        Text bytes;
    };
    // Each case gives the text, the byte limit and the expected bytes. "汉a字" at 3 keeps 汉 and a,
    // then stops, since 字 would reach byte 5.
    const Case cases[] = {
        {"abc", 0, ""},
        {"abc", 2, "ab"},
        {"a汉", 2, "a"},  // the double-byte character would not fit: left out
        {"a汉", 3, "a汉"},
        {"汉字", 3, "汉"},
        {"汉a字", 3, "汉a"},
        {"abc", 10, "abc"},
    };
    for (const auto& c : cases)
        EXPECT_TEXT_EQ(wholeCharactersWithin(c.text, c.maxBytes), c.bytes) << "limit " << c.maxBytes;
}

TEST(JoinLines, PutsCrLfBetweenLinesAndNoneAfterTheLast)
{
    EXPECT_EQ(joinLines({}), "");
    EXPECT_EQ(joinLines({"a"}), "a");
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb");  // empty lines stay
}

TEST(StringList, KeepsOrderDuplicatesAndEmptiesAndChecksIndexes)
{
    StringList list;
    list.add("b");
    list.add("");
    list.add("b");
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(0), "b");
    EXPECT_EQ(list.at(1), "");
    EXPECT_EQ(list.at(2), "b");
    // -1 and 3 lie just outside the three items, one on each side.
    for (int bad : {-1, 3}) {
        try {
            list.at(bad);
            FAIL() << "index " << bad << " was read";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), "List index out of bounds (" + std::to_string(bad) + ")");
        }
    }
}

TEST(PathParts, TheFolderPartEndsInItsBackslashAndTheFileNameIsTheRest)
{
    EXPECT_EQ(folderPartOf(L"C:\\Tools\\Trelvix.exe"), L"C:\\Tools\\");
    EXPECT_EQ(folderPartOf(L"C:\\Trelvix.exe"), L"C:\\");
    // A drive colon with no backslash still ends the folder part.
    EXPECT_EQ(folderPartOf(L"C:Trelvix.exe"), L"C:");
    EXPECT_EQ(folderPartOf(L"Trelvix.exe"), L"");
    EXPECT_EQ(folderPartOf(L"C:\\工具\\Trelvix.exe"), L"C:\\工具\\");
    // Characters that code page 936 lacks, and one whose 936 form ends in a backslash
    // byte (U+661E is 95 5C): a path is split as Unicode, never as 936 bytes.
    EXPECT_EQ(folderPartOf(L"C:\\users\\Muñoz 张\\Desktop"), L"C:\\users\\Muñoz 张\\");
    EXPECT_EQ(folderPartOf(L"C:\\a\u661Eb.exe"), L"C:\\");
    EXPECT_EQ(fileNamePartOf(L"C:\\Tools\\Trelvix.exe"), L"Trelvix.exe");
    EXPECT_EQ(fileNamePartOf(L"C:Trelvix.exe"), L"Trelvix.exe");
    EXPECT_EQ(fileNamePartOf(L"C:\\a\u661Eb.exe"), L"a\u661Eb.exe");
    // A path that ends in its backslash has an empty file name.
    EXPECT_EQ(fileNamePartOf(L"C:\\工具\\"), L"");
}
