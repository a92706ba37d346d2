// The description's rules, asked of windows made up here.
#include "inspector/DescribeWindow.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct FakeWindow {
    Text className;
    WindowHandle parent = 0;
    Text text;
    bool storesText = true;  // false: answers the text query without storing anything
    bool answers = true;
    bool endsText = true;  // false: stores its text without the zero after it
};

// How many characters of the window's buffer a text of code page 936 takes: one for
// each character, of one or two bytes.
std::size_t charactersOf(const Text& text)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) i += isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return n;
}

class FakeWindows final : public WindowQueries {
public:
    std::map<WindowHandle, FakeWindow> windows;
    int textQueries = 0;

    Text className(WindowHandle window) override
    {
        auto found = windows.find(window);
        return found == windows.end() ? Text() : found->second.className;
    }
    WindowHandle parentOf(WindowHandle window) override
    {
        auto found = windows.find(window);
        return found == windows.end() ? 0 : found->second.parent;
    }
    // A window stores what it is given to store, whatever room it is offered: the
    // description cuts.
    WindowTextAnswer windowText(WindowHandle window, int) override
    {
        ++textQueries;
        WindowTextAnswer answer;
        auto found = windows.find(window);
        if (found != windows.end() && !found->second.answers) return answer;
        answer.answered = true;
        if (found == windows.end() || !found->second.storesText) return answer;
        answer.text = found->second.text;
        answer.characters = charactersOf(answer.text);
        answer.ended = found->second.endsText;
        return answer;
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

// The text is stored over the last class name read even when that name is empty.
TEST(DescribeWindow, AWindowThatStoresNoTextUnderANamelessTopAncestorShowsAnEmptyText)
{
    FakeWindows fake;
    FakeWindow silent{"Silent", 3, "", false};
    fake.windows[2] = silent;
    fake.windows[3] = {"Holder", 6, ""};
    fake.windows[6] = {"", 0, ""};
    EXPECT_EQ(DescribeWindow(2, fake), (Lines{"句柄: 2", "类名: Silent", "1级父类: Holder", "字符: "}));
}

// Some windows copy their text without the zero that ends it: the characters after
// theirs are still the last class name read, counted in characters, not bytes.
TEST(DescribeWindow, AWindowThatStopsWithoutItsZeroShowsTheRestOfTheLastClassNameAfterItsText)
{
    FakeWindows fake;
    FakeWindow partial{"Writer", 3, "ab"};
    partial.endsText = false;
    fake.windows[2] = partial;
    fake.windows[3] = {"类名Holder", 0, ""};
    EXPECT_EQ(DescribeWindow(2, fake).at(3), "字符: abHolder");

    FakeWindow longer{"Sh", 0, "汉字abc"};  // past the name's end: only its own text
    longer.endsText = false;
    fake.windows[4] = longer;
    EXPECT_EQ(DescribeWindow(4, fake).at(2), "字符: 汉字abc");

    // Its double-byte characters over the name's single-byte ones: the two together are
    // cut at 127 bytes.
    FakeWindow wider{Text(127, 'N'), 0, "汉"};
    wider.endsText = false;
    fake.windows[5] = wider;
    EXPECT_EQ(DescribeWindow(5, fake).at(2), "字符: 汉" + Text(125, 'N') + "....");
}

// A double-byte character that would pass the 127th byte is left out whole.
TEST(DescribeWindow, NamesAndTextsAreCutToWholeCharacters)
{
    Text han127;
    for (int i = 0; i < 127; ++i) han127 += "汉";
    FakeWindows fake;
    fake.windows[1] = {"a" + han127, 0, han127};
    StringList lines = DescribeWindow(1, fake);
    EXPECT_EQ(lines.at(1), "类名: a" + han127.substr(0, 126));
    EXPECT_EQ(lines.at(2), "字符: " + han127.substr(0, 126));  // 126 bytes: not marked as filling the buffer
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
