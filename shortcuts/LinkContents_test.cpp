/*
 * Checks both builders on fixed inputs, including a folder name in mixed scripts and an empty
 * folder, which gives a path at the drive root.
 */
#include "shortcuts/LinkContents.h"

#include <gtest/gtest.h>

TEST(LinkContents, DescriptionAndFileName)
{
    EXPECT_EQ(linkDescription("0000", "me@trelvix.example"), "作者QQ：0000\r\n电子信箱：me@trelvix.example");
    EXPECT_EQ(linkFileName(L"C:\\Users\\me\\Desktop"), L"C:\\Users\\me\\Desktop\\Trelvix.lnk");
    EXPECT_EQ(linkFileName(L"C:\\users\\Muñoz 张\\Desktop"), L"C:\\users\\Muñoz 张\\Desktop\\Trelvix.lnk");
    EXPECT_EQ(linkFileName(L""), L"\\Trelvix.lnk");
}
