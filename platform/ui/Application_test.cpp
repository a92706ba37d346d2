// The error box and the handler boundary, with real message boxes.
#include "Application.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/system/HostLookup.h"
#include "Timer.h"
#include "platform/testing/FailingCreation.h"
#include "platform/testing/WineTest.h"
#include "platform/ui/TimerSeam.h"

using wine_test::MessageBoxWatcher;

TEST(ErrorBox, ShowsTheMessageUnderTheProgramTitleWithStopIconAndOkOnly)
{
    auto& app = ui::Application::instance();
    EXPECT_EQ(app.title(), "app_tests");  // this test program is app_tests.exe
    MessageBoxWatcher watcher(app.title());
    // The failure is raised deep inside a call, as the program's own steps raise theirs:
    // the rest of the handler must not run.
    bool afterTheFailingCall = false;
    bool finished = app.guard([&] {
        resolveIPv4("no-such-host.invalid");
        afterTheFailingCall = true;
    });
    EXPECT_FALSE(afterTheFailingCall);
    EXPECT_FALSE(finished);
    ASSERT_TRUE(watcher.finish());
    EXPECT_EQ(watcher.text(), "Socket Error # 11001\r\nHost not found.");
    EXPECT_TRUE(watcher.hadOnlyOk());
    EXPECT_TRUE(watcher.stopIcon());
    EXPECT_TRUE(watcher.wasModal());
    EXPECT_EQ(watcher.boxesSeen(), 1);
}

TEST(ErrorBox, LibraryErrorsAreShownTooAndTheProgramGoesOn)
{
    auto& app = ui::Application::instance();
    MessageBoxWatcher watcher(app.title());
    app.guard([] { throw std::runtime_error("List index out of bounds (0)"); });
    ASSERT_TRUE(watcher.finish());
    EXPECT_EQ(watcher.text(), "List index out of bounds (0)");
    int ran = 0;
    EXPECT_TRUE(app.guard([&] { ++ran; }));  // nothing is shown for a handler that ends normally
    EXPECT_EQ(ran, 1);
}

// The box is a Unicode window: its Chinese text reads the same on every system code page.
TEST(ErrorBox, AChineseMessageIsShownInChineseOnEverySystem)
{
    auto& app = ui::Application::instance();
    MessageBoxWatcher watcher(app.title());
    app.guard([] { throw Error("无法读取注册表"); });
    ASSERT_TRUE(watcher.finish());
    EXPECT_EQ(watcher.text(), "无法读取注册表.");
}

TEST(Timer, TicksGoOnWhileAnErrorBoxIsOpen)
{
    auto& app = ui::Application::instance();
    ui::Timer timer(30);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    timer.setEnabled(true);
    MessageBoxWatcher watcher(app.title(), /*closeAfterMs=*/400);
    app.guard([] { throw Error("boom"); });
    ASSERT_TRUE(watcher.finish());
    EXPECT_GE(ticks, 3);
}

TEST(Timer, AnErrorInATickIsShownAndTheTimerKeepsTicking)
{
    auto& app = ui::Application::instance();
    ui::Timer timer(30);
    int ticks = 0;
    timer.onTimer = [&] {
        if (++ticks == 1) throw Error("first tick fails");
    };
    MessageBoxWatcher watcher(app.title());
    timer.setEnabled(true);
    wine_test::pumpMessages(500);
    timer.setEnabled(false);
    ASSERT_TRUE(watcher.finish());
    EXPECT_EQ(watcher.text(), "first tick fails.");
    EXPECT_GE(ticks, 3);
}

TEST(Timer, HeldTicksDoNotRunAndSwitchingOffStopsThem)
{
    ui::Timer timer(20);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    seams::holdAllTicks(true);
    timer.setEnabled(true);
    wine_test::pumpMessages(200);
    EXPECT_EQ(ticks, 0);
    seams::holdAllTicks(false);
    wine_test::pumpMessages(200);
    EXPECT_GT(ticks, 0);
    timer.setEnabled(false);
    int before = ticks;
    wine_test::pumpMessages(150);
    EXPECT_EQ(ticks, before);
}

// An application object whose window the system refuses raises, and the one already
// running stays the current one: every form, box and handler boundary goes on using it.
TEST(ApplicationObject, OneThatCannotBeMadeLeavesTheRunningOneCurrent)
{
    ui::Application& running = ui::Application::instance();
    {
        wine_test::FailNextWindowCreation refusing;
        EXPECT_THROW(ui::Application second, Error);
        ASSERT_TRUE(refusing.refused());
    }
    EXPECT_EQ(&ui::Application::instance(), &running);
    EXPECT_EQ(ui::Application::instance().title(), "app_tests");
}
