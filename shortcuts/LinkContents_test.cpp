#include "shortcuts/LinkContents.h"

#include <gtest/gtest.h>

TEST(LinkContents, DescriptionAndFileName)
{
    EXPECT_EQ(linkDescription("0000", "me@trelvix.example"), "作者QQ：0000\r\n电子信箱：me@trelvix.example");
    EXPECT_EQ(linkFileName("C:\\Users\\me\\Desktop"), "C:\\Users\\me\\Desktop\\Trelvix.lnk");
    EXPECT_EQ(linkFileName(""), "\\Trelvix.lnk");
}
