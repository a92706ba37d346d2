#include "inspector/CopyKeysHint.h"

#include <gtest/gtest.h>

#include "platform/Text.h"

// The texts are code page 936 bytes, as the program keeps them (the sources are UTF-8,
// compiled to GB18030, which is 936 for these characters).
TEST(CopyKeysHint, NamesBothKeysAndMarksEachOneHeldElsewhere)
{
    const Text copy = "Ctrl+Alt+Insert：复制叠加窗口显示的内容";
    const Text details = "Ctrl+Alt+Shift+Insert：复制详细信息";
    const Text held = "（被其他程序占用）";
    struct Case {
        bool copyHeld, detailsHeld;
        Text hint;
    };
    const Case cases[] = {
        {false, false, copy + "\r\n" + details},
        {true, false, copy + held + "\r\n" + details},
        {false, true, copy + "\r\n" + details + held},
        {true, true, copy + held + "\r\n" + details + held},
    };
    for (const Case& c : cases) EXPECT_EQ(copyKeysHint(c.copyHeld, c.detailsHeld), c.hint) << c.copyHeld << c.detailsHeld;
    EXPECT_EQ(copy.substr(15, 2), "\xA3\xBA") << "the full-width colon in code page 936";
}
