// The error box and the handler boundary, with real message boxes.
#include "Application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/system/HostLookup.h"
#include "Controls.h"
#include "Form.h"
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
    EXPECT_EQ(app.title(), "ui_tests");  // this test program is ui_tests.exe
    MessageBoxWatcher watcher(app.title());
    // The failure is raised deep inside a call, as the program's own steps raise theirs:
    // the rest of the handler must not run.
    bool afterTheFailingCall = false;
    ui::HandlerKey key;
    bool finished = app.guard([&] {
        resolveIPv4("no-such-host.invalid");
        afterTheFailingCall = true;
    }, &key);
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
    ui::HandlerKey failing, ending;
    app.guard([] { throw std::runtime_error("List index out of bounds (0)"); }, &failing);
    ASSERT_TRUE(watcher.finish());
    EXPECT_EQ(watcher.text(), "List index out of bounds (0)");
    int ran = 0;
    EXPECT_TRUE(app.guard([&] { ++ran; }, &ending));  // nothing is shown for a handler that ends normally
    EXPECT_EQ(ran, 1);
}

// The box is a Unicode window: its Chinese text reads the same on every system code page.
TEST(ErrorBox, AChineseMessageIsShownInChineseOnEverySystem)
{
    auto& app = ui::Application::instance();
    MessageBoxWatcher watcher(app.title());
    ui::HandlerKey key;
    app.guard([] { throw Error("无法读取注册表"); }, &key);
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
    ui::HandlerKey key;
    app.guard([] { throw Error("boom"); }, &key);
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
    ui::HandlerKey key;
    EXPECT_TRUE(app.guard([&] { ++ran; }, &key));
    EXPECT_EQ(ran, 1);
}

// Every caller names its handler's key: a call with none, or with a null one, does not
// compile. The address of the std::function passed, the old default, is a new one for a
// lambda made at each call.
template <class... Arguments>
concept GuardTakes = requires(ui::Application& app, Arguments... arguments) { app.guard(arguments...); };
static_assert(GuardTakes<std::function<void()>, const void*>);
static_assert(!GuardTakes<std::function<void()>>, "a handler named by no key");
static_assert(!GuardTakes<std::function<void()>, std::nullptr_t>, "a handler named by no key");

namespace {

// A caller that makes its handler as a lambda at every tick, as a window procedure does
// for a message: the handler is the same each time only by the key the caller keeps.
struct LambdaTicks {
    ui::HandlerKey key;
    std::atomic<int> ticks{0};
    std::atomic<bool> failing{true};
} lambdaTicks;

void CALLBACK lambdaTick(HWND, UINT, UINT_PTR, DWORD)
{
    ui::Application::instance().guard([] {
        ++lambdaTicks.ticks;
        if (lambdaTicks.failing) throw Error("Out of system resources");
    }, &lambdaTicks.key);
}

}  // namespace

TEST(Timer, ALambdaHandlerFailingAtEveryTickShowsOneBox)
{
    auto& app = ui::Application::instance();
    lambdaTicks.ticks = 0;
    lambdaTicks.failing = true;
    std::atomic<int> ticksWhileOpen{0}, boxesWhileOpen{0};
    {
        MessageBoxWatcher watcher(app.title(), 50, 10000, [&] {
            int before = lambdaTicks.ticks;
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            ticksWhileOpen = lambdaTicks.ticks - before;
            boxesWhileOpen = static_cast<int>(openErrorBoxes(app.title()).size());
            lambdaTicks.failing = false;  // no more boxes: those open can be closed, innermost first
            closeBoxesAbove(app.title());
        });
        UINT_PTR timer = SetTimer(nullptr, 0, 30, lambdaTick);
        ASSERT_NE(timer, 0u);
        wine_test::pumpUntil([&] { return ticksWhileOpen > 0; }, 5000);
        KillTimer(nullptr, timer);
        ASSERT_TRUE(watcher.finish());
    }
    EXPECT_GE(ticksWhileOpen, 20) << "the ticks go on while the box is open";
    EXPECT_EQ(boxesWhileOpen, 1) << "one box for the one handler, however often it fails";
}

// Two handlers of one button fail, the second while the first one's box is open: each is a
// handler of its own, so both boxes show.
TEST(ErrorBox, TwoHandlersOfOneButtonFailingShowBothBoxes)
{
    auto& app = ui::Application::instance();
    ui::FormStyle style;
    style.className = "TGuardedButtonHost";
    style.text = "guarded";
    style.clientSize = {240, 120};
    ui::Form host(style);
    host.moveTo(100, 100);
    ui::Button button(host, {20, 20, 120, 40}, "按钮", windowFont());
    std::atomic<bool> failing{true};
    std::atomic<int> rests{0}, clicks{0};
    button.onMouseRest = [&] {
        ++rests;
        if (failing) throw Error("the rest fails");
    };
    button.onClick = [&] {
        ++clicks;
        if (failing) throw Error("the click fails");
    };
    host.show();
    Rect on = wine_test::screenRect(button.handle());
    std::atomic<int> boxesWhileOpen{0};
    {
        MessageBoxWatcher watcher(app.title(), 50, 10000, [&] {
            // The rest's box is open (its owner disabled): the click comes as the button's
            // own message, which the box's message loop hands on.
            PostMessageW(button.handle(), BM_CLICK, 0, 0);
            for (int waited = 0; waited < 2000 && openErrorBoxes(app.title()).size() < 2; waited += 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            boxesWhileOpen = static_cast<int>(openErrorBoxes(app.title()).size());
            failing = false;
            closeBoxesAbove(app.title());
        });
        ASSERT_TRUE(wine_test::movePointerByInput(on.left + on.width / 2, on.top + on.height / 2));
        wine_test::pumpUntil([&] { return clicks > 0; }, 5000);
        ASSERT_TRUE(watcher.finish());
        EXPECT_EQ(watcher.text(), "the rest fails.");
    }
    EXPECT_EQ(rests, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(boxesWhileOpen, 2) << "the rest's box and the click's";
    ASSERT_TRUE(wine_test::movePointerByInput(on.left + on.width + 200, on.top + on.height + 200));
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
    EXPECT_EQ(ui::Application::instance().title(), "ui_tests");
}
