// Several timers at once: each keeps its own period, its own switch and its own restart.
// The checks lean only on what a loaded machine cannot change: no tick comes before its
// period is over, and a timer that runs ticks sooner or later. Load only makes ticks late,
// so each test handles messages until what it waits for has happened (or 10 s passed).
#include "Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "platform/testing/WineTest.h"

namespace {

using Clock = std::chrono::steady_clock;

// Windows counts timer periods in ticks of its clock (15.6 ms by default), so a tick may
// come up to one such tick before the period, read on a finer clock, is over.
constexpr double clockTickMs = 16;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// When each tick of one timer came.
struct Ticks {
    std::vector<Clock::time_point> at;
    std::function<void()> recorder()
    {
        return [this] { at.push_back(Clock::now()); };
    }
    std::size_t count() const { return at.size(); }
};

// Handles the thread's messages until done() holds; false when 10 s passed first.
bool pumpUntil(const std::function<bool()>& done)
{
    auto end = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() >= end) return false;
        wine_test::pumpMessages(5);
    }
    return true;
}

}  // namespace

TEST(Timer, TwoTimersKeepTheirOwnPeriods)
{
    ui::Timer fast(25);
    ui::Timer slow(200);
    Ticks fastTicks, slowTicks;
    fast.onTimer = fastTicks.recorder();
    slow.onTimer = slowTicks.recorder();
    auto start = Clock::now();
    fast.setEnabled(true);
    slow.setEnabled(true);
    ASSERT_TRUE(pumpUntil([&] { return slowTicks.count() >= 3; })) << "the slow timer did not tick three times";

    // The k-th tick of the slow one comes no sooner than k of its own periods.
    for (std::size_t k = 1; k <= slowTicks.count(); ++k)
        EXPECT_GE(msBetween(start, slowTicks.at[k - 1]), 200.0 * static_cast<double>(k) - clockTickMs) << "tick " << k;
    // The fast one ticks at its own, shorter period meanwhile: 24 times in three slow periods
    // on an idle machine; a machine too loaded to run the thread for a while merges its
    // missed ticks into one, so only twice as many as the slow one are asked for.
    EXPECT_GE(fastTicks.count(), 2 * slowTicks.count());
}

TEST(Timer, SwitchingOneOffLeavesTheOtherTicking)
{
    ui::Timer stopped(20);
    ui::Timer running(20);
    Ticks stoppedTicks, runningTicks;
    stopped.onTimer = stoppedTicks.recorder();
    running.onTimer = runningTicks.recorder();
    stopped.setEnabled(true);
    running.setEnabled(true);
    stopped.setEnabled(false);
    EXPECT_TRUE(pumpUntil([&] { return runningTicks.count() >= 10; })) << "the one left on stopped ticking";
    EXPECT_EQ(stoppedTicks.count(), 0u);
}

TEST(Timer, SwitchingOnAgainStartsThePeriodAfresh)
{
    ui::Timer timer(600);
    Ticks ticks;
    timer.onTimer = ticks.recorder();
    timer.setEnabled(true);
    wine_test::pumpMessages(300);
    auto switchedOnAgain = Clock::now();
    timer.setEnabled(true);  // the next tick is 600 ms from here, not 300
    std::size_t before = ticks.count();  // 0, unless the machine stalled for 300 ms
    ASSERT_TRUE(pumpUntil([&] { return ticks.count() > before; })) << "no tick after switching on again";
    EXPECT_GE(msBetween(switchedOnAgain, ticks.at[before]), 600 - clockTickMs)
        << "the first tick after switching on again came before a whole period";
}
