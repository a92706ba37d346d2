// Copying what the overlay shows, end to end under Wine: tracking on the real main
// window, the real pointer, Ctrl+Alt+Insert as real key input, the real clipboard read.
#include "Unit1.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/TrackingFixture.h"
#include "platform/ui/Application.h"
#include "platform/Win32.h"
#include "platform/testing/KeysAndClipboard.h"
#include "platform/testing/WineTest.h"

using wine_test::TestWindow;
using wine_test::clipboardBytes;
using wine_test::clipboardUnicode;

namespace {

class CopyKey : public ::testing::Test {
protected:
    CopyKey() { form.show(); }

    void switchTracking()
    {
        form.Button1Click();
        wine_test::pumpMessages(50);
    }
    void tickAt(int x, int y) { ::tickAt(form, x, y); }
    // Presses the key, and returns the clipboard's bytes once they changed or after a while.
    Text pressAndRead(int waitMs = 3000)
    {
        pressAndAwaitCopy({VK_CONTROL, VK_MENU}, VK_INSERT, waitMs);
        return clipboardBytes();
    }

    wine_test::HeldTicks held;
    TForm1 form;
    // A trailing space and a line break: the copy holds the lines as drawn, trimmed.
    TestWindow target{"CopyTarget", "第一行 \r\nsecond", {100, 100, 500, 400}};
};

}  // namespace

TEST_F(CopyKey, CopiesTheShownLinesAsDrawnInBothFormats)
{
    switchTracking();
    tickAt(200, 150);
    tickAt(200, 150);  // resting: the overlay shows the target
    ASSERT_FALSE(form.FowForm->linesShown().empty());

    std::string handle = std::to_string(reinterpret_cast<std::uintptr_t>(target.handle()) & 0xFFFFFFFFu);
    EXPECT_EQ(pressAndRead(), "句柄: " + handle + "\r\n类名: CopyTarget\r\n字符: 第一行\r\nsecond");
    EXPECT_EQ(clipboardUnicode(),
              L"句柄: " + std::wstring(handle.begin(), handle.end()) + L"\r\n类名: CopyTarget\r\n字符: 第一行\r\nsecond");
}

TEST_F(CopyKey, WithNothingShownOrTrackingOffTheClipboardStaysAsItWas)
{
    switchTracking();
    EXPECT_EQ(pressAndRead(500), clipboardBeforeTheKey) << "no face drawn yet";
    tickAt(200, 150);
    tickAt(200, 150);
    tickAt(300, 150);  // moved: parked out of sight
    EXPECT_EQ(pressAndRead(500), clipboardBeforeTheKey) << "parked";

    tickAt(300, 150);  // rests again: the key copies
    EXPECT_NE(pressAndRead(), clipboardBeforeTheKey);

    switchTracking();  // off: hidden, and the combination is released
    EXPECT_EQ(pressAndRead(500), clipboardBeforeTheKey) << "tracking off";
    EXPECT_TRUE(RegisterHotKey(target.handle(), 9, MOD_CONTROL | MOD_ALT, VK_INSERT));
    UnregisterHotKey(target.handle(), 9);
}

TEST_F(CopyKey, HeldByAnotherProgramTrackingWorksAsBeforeWithoutACopy)
{
    ASSERT_TRUE(RegisterHotKey(target.handle(), 9, MOD_CONTROL | MOD_ALT, VK_INSERT));
    wine_test::MessageBoxWatcher errorBox(ui::Application::instance().title(), 50, 1500);
    switchTracking();
    EXPECT_TRUE(form.FowTim.enabled());
    EXPECT_EQ(form.Button1.caption(), "停止句柄追踪");
    tickAt(200, 150);
    tickAt(200, 150);
    EXPECT_FALSE(form.FowForm->linesShown().empty()) << "the overlay shows as ever";
    EXPECT_EQ(pressAndRead(500), clipboardBeforeTheKey);
    EXPECT_FALSE(errorBox.finish()) << "nothing is reported";
    UnregisterHotKey(target.handle(), 9);
}
