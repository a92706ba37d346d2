// The system-wide key combination under Wine, raised by real key input (SendInput).
#include "HotKey.h"

#include <gtest/gtest.h>

#include "platform/Win32.h"
#include "platform/testing/KeysAndClipboard.h"
#include "platform/testing/WineTest.h"

using wine_test::pressCombination;
using wine_test::pumpMessages;
using wine_test::pumpUntil;

namespace {

const unsigned controlAlt = ui::keys::control | ui::keys::alt;

void pressControlAltInsert() { pressCombination({VK_CONTROL, VK_MENU}, VK_INSERT); }

}  // namespace

TEST(HotKey, KeyInputRaisesItOncePerPressOnlyWhileRegistered)
{
    ui::HotKey hotKey(controlAlt, ui::keys::insert);
    int presses = 0;
    hotKey.onPressed = [&] { ++presses; };

    pressControlAltInsert();
    pumpMessages(300);
    EXPECT_EQ(presses, 0) << "not registered yet";

    ASSERT_TRUE(hotKey.setRegistered(true));
    pressControlAltInsert();
    ASSERT_TRUE(pumpUntil([&] { return presses == 1; }));
    pressCombination({VK_CONTROL, VK_SHIFT}, VK_INSERT);  // other modifiers: not ours
    pressCombination({VK_MENU}, VK_INSERT);
    // Wine 8.0 ignores MOD_NOREPEAT (each repeated down event raises it again), so
    // repeats of a held key are not tested here; a repeat would only copy the same again.
    pressControlAltInsert();
    ASSERT_TRUE(pumpUntil([&] { return presses >= 2; }));
    pumpMessages(300);
    EXPECT_EQ(presses, 2);

    EXPECT_TRUE(hotKey.setRegistered(false));
    pressControlAltInsert();
    pumpMessages(300);
    EXPECT_EQ(presses, 2) << "released";
    // Released for real: someone else can have it now.
    wine_test::TestWindow other("HotKeyOther", "", {0, 0, 10, 10});
    EXPECT_TRUE(RegisterHotKey(other.handle(), 1, MOD_CONTROL | MOD_ALT, VK_INSERT));
    UnregisterHotKey(other.handle(), 1);
}

TEST(HotKey, ACombinationHeldElsewhereIsNotTakenAndStaysWithItsHolder)
{
    wine_test::TestWindow holder("HotKeyHolder", "", {0, 0, 10, 10});
    ASSERT_TRUE(RegisterHotKey(holder.handle(), 5, MOD_CONTROL | MOD_ALT, VK_INSERT));
    ui::HotKey hotKey(controlAlt, ui::keys::insert);
    int presses = 0;
    hotKey.onPressed = [&] { ++presses; };
    EXPECT_FALSE(hotKey.setRegistered(true));
    EXPECT_FALSE(hotKey.registered());

    pressControlAltInsert();
    MSG message{};
    bool holderRaised = pumpUntil([&] { return PeekMessageA(&message, holder.handle(), WM_HOTKEY, WM_HOTKEY, PM_REMOVE) != FALSE; });
    EXPECT_TRUE(holderRaised);
    pumpMessages(200);
    EXPECT_EQ(presses, 0);
    UnregisterHotKey(holder.handle(), 5);
}
