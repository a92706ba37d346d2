#include "shortcuts/LinkContents.h"

#include <gtest/gtest.h>

TEST(LinkContents, TheFolderPartEndsInItsBackslash)
{
    EXPECT_EQ(folderPartOf("C:\\Tools\\Trelvix.exe"), "C:\\Tools\\");
    EXPECT_EQ(folderPartOf("C:\\Trelvix.exe"), "C:\\");
    EXPECT_EQ(folderPartOf("C:Trelvix.exe"), "C:");
    EXPECT_EQ(folderPartOf("Trelvix.exe"), "");
    EXPECT_EQ(folderPartOf("C:\\工具\\Trelvix.exe"), "C:\\工具\\");
    // 0x95 0x5C is one double-byte character whose trail byte is a backslash.
    EXPECT_EQ(folderPartOf("C:\\a\x95\\b.exe"), "C:\\");
    EXPECT_EQ(folderPartOf("C:\\a\x95\\\\b.exe"), "C:\\a\x95\\\\");
}

TEST(LinkContents, DescriptionAndFileName)
{
    EXPECT_EQ(linkDescription("0000", "me@trelvix.example"), "作者QQ：0000\r\n电子信箱：me@trelvix.example");
    EXPECT_EQ(linkFileName("C:\\Users\\me\\Desktop"), "C:\\Users\\me\\Desktop\\Trelvix.lnk");
    EXPECT_EQ(linkFileName(""), "\\Trelvix.lnk");
}
