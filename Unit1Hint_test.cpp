// The tracking button's tooltip under Wine: the real pointer rests on the real button,
// the tooltip names the two copy keys, and the main window stays the active one.
#include "Unit1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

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

// The show events the system passes to an accessibility client outside the process's
// window procedures (an out-of-context hook, as a screen reader sets it), per window.
class ShowEvents {
public:
    ShowEvents()
        : hook_(SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_SHOW, nullptr, record, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT))
    {
        seen().clear();
    }
    ~ShowEvents()
    {
        if (hook_) UnhookWinEvent(hook_);
    }
    bool hooked() const { return hook_ != nullptr; }
    int of(HWND window) const { return static_cast<int>(std::count(seen().begin(), seen().end(), window)); }

private:
    static std::vector<HWND>& seen()
    {
        static std::vector<HWND> windows;
        return windows;
    }
    static void CALLBACK record(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        if (object == OBJID_WINDOW && child == CHILDID_SELF) seen().push_back(window);
    }
    HWINEVENTHOOK hook_;
};

std::wstring windowText(HWND window)
{
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, 256);
    return text;
}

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

// The system's hover time, set longer than Wine's default: the tooltip waits for it.
TEST_F(KeysHint, WaitsTheSystemsHoverTime)
{
    UINT before = 400;
    SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &before, 0);
    // A wait the new button began under the pointer the test before left on it ends first.
    wine_test::pumpMessages(static_cast<int>(before) + 100);
    struct Restore {
        UINT ms;
        ~Restore() { SystemParametersInfoW(SPI_SETMOUSEHOVERTIME, ms, nullptr, 0); }
    } restore{before};
    const UINT hoverMs = 1200;
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETMOUSEHOVERTIME, hoverMs, nullptr, 0));
    UINT now = 0;
    SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &now, 0);
    ASSERT_EQ(now, hoverMs);

    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(wine_test::movePointerByInput(button.left + 20, button.top + 12));
    ASSERT_TRUE(wine_test::pumpUntil([this] { return hintShown(); }, 5000)) << "the rest shows it";
    auto shownAfterMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(shownAfterMs, hoverMs / 2) << "shown long before the system's hover time";
}

// A press on the button while the tooltip shows hides it at once, before the press is let
// go; and it stays hidden, the pointer still resting there, until the pointer has left.
TEST_F(KeysHint, APressHidesTheTooltip)
{
    ASSERT_TRUE(wine_test::movePointerByInput(button.left + 10, button.top + 8));
    ASSERT_TRUE(wine_test::pumpUntil([this] { return hintShown(); }, 3000));
    wine_test::leftButtonByInput(true);
    EXPECT_TRUE(wine_test::pumpUntil([this] { return !hintShown(); }, 1000)) << "still shown while pressed";
    wine_test::leftButtonByInput(false);
    wine_test::pumpMessages(1000);  // more than the hover time, the pointer still on the button
    EXPECT_FALSE(hintShown()) << "a press ends the rest until the pointer has left";
}

// While tracking is on, a key another program holds does nothing here: its line says so.
TEST_F(KeysHint, AKeyHeldByAnotherProgramWhileTrackingIsOnIsMarked)
{
    owners::OwnedWindow other(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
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

// As a user does it, by input events only: a rest, a click on the button, the pointer away
// and back, a rest: the tooltip shows again. After a press Wine sends the button no leave
// notice (it does before one), so the button must see the leave itself. Once with the click
// during a rest, once with the click before the rest began.
TEST_F(KeysHint, ShowsAgainOnTheNextRestAfterARealClick)
{
    // Away to the lower right: the click switches tracking on, and the overlay, which sits
    // to the lower right of the pointer, never covers the point the pointer comes back to.
    // That point is another one of the button, as a hand comes back: the system passes no
    // move to the very point of the window's last move.
    const Point on{button.left + 10, button.top + 8}, again{button.left + 18, button.top + 11};
    const Point away{button.left + button.width + 20, button.top + button.height + 20};
    UINT hoverMs = 400;
    SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &hoverMs, 0);
    ASSERT_GE(hoverMs, 200u) << "away long enough for the button's look every 100 ms";
    ASSERT_TRUE(wine_test::movePointerByInput(away.x, away.y));  // also after any late set position
    wine_test::pumpMessages(200);
    for (bool restBeforeClick : {true, false}) {
        SCOPED_TRACE(restBeforeClick ? "clicked while the tooltip showed" : "clicked before the rest");
        bool trackingBefore = form.FowTim.enabled();
        ASSERT_TRUE(wine_test::movePointerByInput(on.x, on.y));
        if (restBeforeClick) {
            ASSERT_TRUE(wine_test::pumpUntil([this] { return hintShown(); }, 3000));
        }
        wine_test::clickByInput();
        ASSERT_NE(form.FowTim.enabled(), trackingBefore) << "the click reached the button";
        wine_test::pumpMessages(1000);  // more than the hover time, the pointer still on the button
        EXPECT_FALSE(hintShown()) << "a press ends the rest until the pointer has left";

        // Away for a moment, shorter than the hover time: Wine looks for a leave it reports
        // only once in each hover time, and not at all after some presses.
        ASSERT_TRUE(wine_test::movePointerByInput(away.x, away.y));
        wine_test::pumpMessages(static_cast<int>(hoverMs / 2));
        ASSERT_TRUE(wine_test::movePointerByInput(again.x, again.y));
        EXPECT_TRUE(wine_test::pumpUntil([this] { return hintShown(); }, 3000)) << "the next rest shows it";
        ASSERT_TRUE(wine_test::movePointerByInput(away.x, away.y));
        ASSERT_TRUE(wine_test::pumpUntil([this] { return !hintShown(); }, 2000));
    }
}

// A press dragged off the button and held there: the button still gets the pointer's moves
// (it holds the mouse), but a rest off the button is none, so no tooltip flashes up there.
TEST_F(KeysHint, APressDraggedOffTheButtonShowsNoTooltipThere)
{
    const Point on{button.left + 10, button.top + 8};
    const Point off{button.left + button.width + 20, button.top + button.height + 20};
    ASSERT_TRUE(wine_test::movePointerByInput(on.x, on.y));
    wine_test::leftButtonByInput(true);
    ASSERT_TRUE(wine_test::movePointerByInput(off.x, off.y));
    ASSERT_TRUE(wine_test::movePointerByInput(off.x + 5, off.y + 5));  // a move the button sees while it holds the mouse
    EXPECT_FALSE(wine_test::pumpUntil([this] { return hintShown(); }, 1500)) << "no rest off the button";
    wine_test::leftButtonByInput(false);
    EXPECT_FALSE(form.FowTim.enabled()) << "let go off the button: no click";
}

// What a screen reader reads: the window's text is the tooltip's two lines, and its
// showing is announced by the show event, each time it comes into sight.
TEST_F(KeysHint, ItsWindowTextIsItsLinesAndEachShowIsAnnounced)
{
    ShowEvents events;
    ASSERT_TRUE(events.hooked());
    ASSERT_TRUE(restOnButton());
    HWND hint = form.Hint_keys->handle();
    EXPECT_EQ(windowText(hint), toUnicode(copyLine + "\r\n" + detailsLine));
    EXPECT_TRUE(wine_test::pumpUntil([&] { return events.of(hint) >= 1; }, 1000)) << "shown: announced";
    int first = events.of(hint);

    wine_test::movePointer(button.left - 40, button.top - 40);
    ASSERT_TRUE(wine_test::pumpUntil([this] { return !hintShown(); }, 2000));
    wine_test::pumpMessages(200);
    EXPECT_EQ(events.of(hint), first) << "no show event while it goes";
    ASSERT_TRUE(restOnButton());
    EXPECT_TRUE(wine_test::pumpUntil([&] { return events.of(hint) > first; }, 1000)) << "shown again: announced again";
}
