// The tracking button's tooltip under Wine: the real pointer rests on the real button,
// the tooltip names the two copy keys, and the main window stays the active one.
#include "Unit1.h"

#include <gtest/gtest.h>

#include "platform/Win32.h"
#include "platform/testing/KeysAndClipboard.h"
#include "platform/testing/WineTest.h"

namespace {

const Text copyLine = "Ctrl+Alt+Insert：复制叠加窗口显示的内容";
const Text detailsLine = "Ctrl+Alt+Shift+Insert：复制详细信息";
const Text heldByAnother = "（被其他程序占用）";

class KeysHint : public ::testing::Test {
protected:
    KeysHint()
    {
        form.show();
        wine_test::pumpMessages(100);
        button = wine_test::screenRect(form.Button1.handle());
        wine_test::movePointer(button.left - 40, button.top - 40);  // off the button
        wine_test::pumpMessages(50);
    }
    ~KeysHint() override
    {
        if (form.FowTim.enabled()) form.Button1Click();
    }

    bool hintShown() const { return form.Hint_keys && form.Hint_keys->visible(); }
    // The pointer comes onto the button and rests there until the tooltip shows.
    bool restOnButton()
    {
        wine_test::movePointer(button.left + 10, button.top + 8);
        return wine_test::pumpUntil([this] { return hintShown(); }, 3000);
    }

    wine_test::HeldTicks held;
    TForm1 form;
    Rect button;
};

}  // namespace

TEST_F(KeysHint, ShowsTheKeysWhileThePointerRestsOnTheButtonAndGoesWhenItLeaves)
{
    wine_test::movePointer(button.left + 10, button.top + 8);
    wine_test::pumpMessages(50);
    EXPECT_FALSE(hintShown()) << "not before the system's hover time";
    ASSERT_TRUE(wine_test::pumpUntil([this] { return hintShown(); }, 3000));
    EXPECT_EQ(form.Hint_keys->text(), copyLine + "\r\n" + detailsLine);

    Rect hint = form.Hint_keys->bounds();
    EXPECT_GT(hint.top, button.top + 8) << "below the pointer";
    EXPECT_GT(hint.height, 2 * 11) << "two lines";
    Colour background = fromColorRef(GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(wine_test::screenPixels({hint.left + 2, hint.top + 2, 1, 1}).at(0), background) << "on screen";
    EXPECT_EQ(GetActiveWindow(), form.handle()) << "the main window stays active";
    EXPECT_TRUE(GetWindowLongW(form.Hint_keys->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    wine_test::movePointer(button.left - 40, button.top - 40);
    EXPECT_TRUE(wine_test::pumpUntil([this] { return !hintShown(); }, 2000)) << "gone when the pointer leaves";
    EXPECT_TRUE(restOnButton()) << "and back on the next rest";
}

// While tracking is on, a key another program holds does nothing here: its line says so.
TEST_F(KeysHint, AKeyHeldByAnotherProgramWhileTrackingIsOnIsMarked)
{
    ui::OwnedWindow other(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    ASSERT_TRUE(RegisterHotKey(other.get(), 1, MOD_CONTROL | MOD_ALT | MOD_NOREPEAT, VK_INSERT));
    ASSERT_TRUE(restOnButton());
    EXPECT_EQ(form.Hint_keys->text(), copyLine + "\r\n" + detailsLine) << "tracking off: the keys are not ours yet";
    wine_test::movePointer(button.left - 40, button.top - 40);
    wine_test::pumpUntil([this] { return !hintShown(); }, 2000);

    form.Button1Click();  // tracking on: the details key is ours, the copy key the other's
    ASSERT_TRUE(restOnButton());
    EXPECT_EQ(form.Hint_keys->text(), copyLine + heldByAnother + "\r\n" + detailsLine);
    UnregisterHotKey(other.get(), 1);
}
