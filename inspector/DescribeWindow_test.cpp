// The description's rules, asked of windows made up here.
#include "inspector/DescribeWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

struct FakeWindow {
    Text className;
    WindowHandle parent = 0;
    Text text;
    bool storesText = true;  // false: answers the text query without storing anything
    bool answers = true;
};

class FakeWindows final : public WindowQueries {
public:
    std::map<WindowHandle, FakeWindow> windows;
    int textQueries = 0;

    void className(WindowHandle window, char* buffer, int limit) override
    {
        auto found = windows.find(window);
        store(found == windows.end() ? Text() : found->second.className, buffer, limit);
    }
    WindowHandle parentOf(WindowHandle window) override
    {
        auto found = windows.find(window);
        return found == windows.end() ? 0 : found->second.parent;
    }
    bool windowText(WindowHandle window, char* buffer, int limit) override
    {
        ++textQueries;
        auto found = windows.find(window);
        if (found == windows.end()) return true;
        if (!found->second.answers) return false;
        if (found->second.storesText) store(found->second.text, buffer, limit);
        return true;
    }

private:
    static void store(const Text& value, char* buffer, int limit)
    {
        std::size_t n = std::min(value.size(), static_cast<std::size_t>(limit - 1));
        std::memcpy(buffer, value.data(), n);
        buffer[n] = '\0';
    }
};

using Lines = StringList;

}  // namespace

TEST(DescribeWindow, LevelsCountOnlyTheAncestorLinesAdded)
{
    FakeWindows fake;
    fake.windows[7] = {"Button", 6, "OK"};
    fake.windows[6] = {"", 5, ""};  // a nameless ancestor adds no line
    fake.windows[5] = {"TPanel", 4, ""};
    fake.windows[4] = {"TForm", 0, ""};
    EXPECT_EQ(DescribeWindow(7, fake),
              (Lines{"句柄: 7", "类名: Button", "1级父类: TPanel", "2级父类: TForm", "字符: OK"}));
}

TEST(DescribeWindow, TheParentWalkStopsAtAParentThatIsNotPositiveAsSigned32Bits)
{
    FakeWindows fake;
    fake.windows[9] = {"Edit", 0x80000010u, "x"};
    fake.windows[0x80000010u] = {"Far", 0, ""};
    EXPECT_EQ(DescribeWindow(9, fake), (Lines{"句柄: 9", "类名: Edit", "字符: x"}));
    // The handle line itself is unsigned.
    EXPECT_EQ(DescribeWindow(0x80000010u, fake).at(0), "句柄: 2147483664");
}

TEST(DescribeWindow, AWindowThatStoresNoTextShowsTheLastClassNameRead)
{
    FakeWindows fake;
    FakeWindow silent{"Silent", 3, "", false};
    fake.windows[2] = silent;
    fake.windows[3] = {"Holder", 0, ""};
    EXPECT_EQ(DescribeWindow(2, fake), (Lines{"句柄: 2", "类名: Silent", "1级父类: Holder", "字符: Holder"}));
}

TEST(DescribeWindow, AnInvalidHandleGivesEmptyClassAndText)
{
    FakeWindows fake;
    EXPECT_EQ(DescribeWindow(12345, fake), (Lines{"句柄: 12345", "类名: ", "字符: "}));
}

TEST(DescribeWindow, AWindowThatDoesNotAnswerSaysSo)
{
    FakeWindows fake;
    FakeWindow hung{"Hung", 0, "never read"};
    hung.answers = false;
    fake.windows[4] = hung;
    EXPECT_EQ(DescribeWindow(4, fake), (Lines{"句柄: 4", "类名: Hung", Text("字符: ") + noAnswerText}));
}

TEST(DescribeWindow, LongClassNamesAndTextsAreCutAt127Bytes)
{
    FakeWindows fake;
    fake.windows[1] = {Text(200, 'C'), 0, Text(126, 't')};
    fake.windows[2] = {"W", 0, Text(300, 't')};
    StringList full = DescribeWindow(1, fake);
    EXPECT_EQ(full.at(1), "类名: " + Text(127, 'C'));
    EXPECT_EQ(full.at(2), "字符: " + Text(126, 't'));  // 126 bytes did not fill the buffer
    EXPECT_EQ(DescribeWindow(2, fake).at(2), "字符: " + Text(127, 't') + "....");
    EXPECT_EQ(fake.textQueries, 2);
}

// Two windows that name each other as owner: the walk ends after 256 ancestors, and the
// text line follows as ever.
TEST(DescribeWindow, AChainOfOwnersThatLeadsBackToItselfEndsAfter256Levels)
{
    FakeWindows fake;
    fake.windows[10] = {"Loop", 20, "text"};
    fake.windows[20] = {"Back", 10, "other"};
    StringList lines = DescribeWindow(10, fake);
    ASSERT_EQ(lines.count(), 2 + 256 + 1);
    EXPECT_EQ(lines.at(2), "1级父类: Back");
    EXPECT_EQ(lines.at(3), "2级父类: Loop");
    EXPECT_EQ(lines.at(257), "256级父类: Loop");
    EXPECT_EQ(lines.at(258), "字符: text");
}
