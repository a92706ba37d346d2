// The bounded worker's threads under Wine: real threads, a real window of this program to
// ask about, the press settled from the message loop.
#include "BoundedWorker.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "platform/testing/KeysAndClipboard.h"
#include "platform/testing/ThreadDpiContext.h"
#include "platform/testing/WineTest.h"

namespace {

// What the two parts of a press saw of their own thread's awareness while they worked.
struct SeenOnTheWorkers {
    std::mutex lock;
    std::string system = "not run";
    std::string question = "not run";
    bool finished = false;
};

}  // namespace

// Both parts of a press work with the awareness of the thread that started it, whatever a
// new thread starts with: for a caller unaware and one per-monitor (v2 where the system
// takes it), one of which is not what this process gives its new threads.
TEST(BoundedWorker, BothPartsWorkWithTheAwarenessOfTheCaller)
{
    if (!wine_test::threadDpiContextsAvailable()) GTEST_SKIP() << "this system has no per-thread awareness";
    wine_test::TestWindow asked("WorkerAwareness", "", {0, 0, 10, 10});
    const DPI_AWARENESS_CONTEXT callers[] = {DPI_AWARENESS_CONTEXT_UNAWARE, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2,
                                             DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE};
    int callersTried = 0;
    for (DPI_AWARENESS_CONTEXT caller : callers) {
        wine_test::TestThreadDpiContext as(caller);
        if (!as.taken()) continue;  // Wine 8 refuses v2
        ++callersTried;
        std::string expected = wine_test::threadDpiContextName();
        auto seen = std::make_shared<SeenOnTheWorkers>();
        ui::BoundedWorker worker(3000);
        ui::Press press;
        press.system = [seen] {
            std::lock_guard<std::mutex> hold(seen->lock);
            seen->system = wine_test::threadDpiContextName();
        };
        press.window = handleOf(asked.handle());
        press.question = [seen](const ui::Publish&, std::chrono::steady_clock::time_point) {
            std::lock_guard<std::mutex> hold(seen->lock);
            seen->question = wine_test::threadDpiContextName();
        };
        press.finished = [seen](const ui::PressOutcome&) {
            std::lock_guard<std::mutex> hold(seen->lock);
            seen->finished = true;
        };
        worker.run(std::move(press));
        wine_test::pumpUntil([&] {
            std::lock_guard<std::mutex> hold(seen->lock);
            return seen->finished;
        }, 5000);
        std::lock_guard<std::mutex> hold(seen->lock);
        ASSERT_TRUE(seen->finished) << expected;
        EXPECT_EQ(seen->system, expected) << "the window system's part";
        EXPECT_EQ(seen->question, expected) << "the question into the program";
    }
    // Unaware and per-monitor (v1) are taken wherever a thread has an awareness of its own.
    EXPECT_GE(callersTried, 2);
}
