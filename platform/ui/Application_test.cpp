// The error box and the handler boundary, with real message boxes.
#include "Application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/system/HostLookup.h"
#include "Timer.h"
#include "BoundedWorker.h"
#include "platform/testing/FailingCreation.h"
#include "platform/testing/WineTest.h"
#include "platform/ui/TimerSeam.h"
#include "platform/CodePage936.h"
#include "platform/Win32.h"
#include "platform/testing/KeysAndClipboard.h"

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

namespace {

// The error boxes of this program open now, the topmost first.
std::vector<HWND> openErrorBoxes(const Text& title)
{
    struct Found {
        std::wstring title;
        std::vector<HWND> boxes;
    } found{toUnicode(title), {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& found = *reinterpret_cast<Found*>(data);
            wchar_t text[256] = {}, windowClass[16] = {};
            GetClassNameW(window, windowClass, 16);
            GetWindowTextW(window, text, 256);
            if (std::wstring(windowClass) == L"#32770" && found.title == text && IsWindowVisible(window))
                found.boxes.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.boxes;
}

// Presses OK on every box but the bottom one, the topmost first: a box shown while
// another was open closes before it.
void closeBoxesAbove(const Text& title)
{
    std::vector<HWND> boxes = openErrorBoxes(title);
    for (int closed = 0; boxes.size() > 1 && closed < 40; ++closed, boxes = openErrorBoxes(title)) {
        HWND top = boxes.front();
        PostMessageW(top, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(top, IDOK)));
        for (int waited = 0; waited < 500 && IsWindow(top) && IsWindowVisible(top); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

// A tick that fails at every tick (a bitmap that cannot be made, a system out of
// resources) shows one box while its box is open, not a box inside a box per tick.
TEST(Timer, ATickFailingAtEveryTickShowsOneBoxAtATime)
{
    auto& app = ui::Application::instance();
    ui::Timer timer(30);
    std::atomic<int> ticks{0};
    std::atomic<bool> failing{true};
    timer.onTimer = [&] {
        ++ticks;
        if (failing) throw Error("Out of system resources");
    };
    ui::Timer other(30);
    int otherFailures = 0;
    other.onTimer = [&] {
        if (++otherFailures == 1) throw Error("another handler's error");
    };
    std::atomic<int> ticksWhileOpen{0}, boxesWhileOpen{0};
    {
        MessageBoxWatcher watcher(app.title(), 50, 10000, [&] {
            int before = ticks;
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            ticksWhileOpen = ticks - before;
            boxesWhileOpen = static_cast<int>(openErrorBoxes(app.title()).size());
            failing = false;  // no more boxes: those open can be closed, innermost first
            closeBoxesAbove(app.title());
        });
        timer.setEnabled(true);
        other.setEnabled(true);  // fails once, while the first box is open
        wine_test::pumpUntil([&] { return ticksWhileOpen > 0; }, 5000);
        timer.setEnabled(false);
        other.setEnabled(false);
        ASSERT_TRUE(watcher.finish());
    }
    EXPECT_GE(ticksWhileOpen, 20) << "the timer ticks on while the box is open";
    EXPECT_EQ(boxesWhileOpen, 2) << "its own box and the other handler's, no more";

    // Closed, the next failure shows its box again; the program still answers.
    MessageBoxWatcher again(app.title(), 50, 5000);
    failing = true;
    timer.setEnabled(true);
    wine_test::pumpUntil([&] { return again.boxesSeen() > 0; }, 3000);
    timer.setEnabled(false);
    EXPECT_TRUE(again.finish());
    EXPECT_EQ(again.text(), "Out of system resources.");
    int ran = 0;
    EXPECT_TRUE(app.guard([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
}

// The bounded worker's report is known to the guard by the worker itself: a report that
// fails at every press, presses coming on while its box is open (from the box's own
// message loop), shows one box at a time.
TEST(BoundedWorker, AReportFailingAtEveryPressShowsOneBoxAtATime)
{
    auto& app = ui::Application::instance();
    wine_test::TestWindow asked("WorkerAsked", "", {0, 0, 10, 10});
    ui::BoundedWorker worker(500);
    std::atomic<int> reports{0};
    std::atomic<bool> failing{true};
    auto press = [&] {
        ui::Press p;
        p.system = [] {};
        p.window = handleOf(asked.handle());
        p.question = [](const ui::Publish&, std::chrono::steady_clock::time_point) {};
        p.finished = [&](const ui::PressOutcome&) {
            ++reports;
            if (failing) throw Error("Out of system resources");
        };
        return p;
    };
    ui::Timer presses(30);
    presses.onTimer = [&] { worker.run(press()); };
    std::atomic<int> reportsWhileOpen{0}, boxesWhileOpen{0};
    {
        MessageBoxWatcher watcher(app.title(), 50, 10000, [&] {
            int before = reports;
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            reportsWhileOpen = reports - before;
            boxesWhileOpen = static_cast<int>(openErrorBoxes(app.title()).size());
            failing = false;
            closeBoxesAbove(app.title());
        });
        presses.setEnabled(true);
        wine_test::pumpUntil([&] { return reportsWhileOpen > 0; }, 5000);
        presses.setEnabled(false);
        ASSERT_TRUE(watcher.finish());
    }
    EXPECT_GE(reportsWhileOpen, 5) << "the presses are reported on while the box is open";
    EXPECT_EQ(boxesWhileOpen, 1) << "a box inside the box of the same report";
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
