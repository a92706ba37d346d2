// Several timers at once: each keeps its own period, its own switch and its own restart.
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include "platform/testing/WineTest.h"

TEST(Timer, TwoTimersKeepTheirOwnPeriods)
{
    ui::Timer fast(25);
    ui::Timer slow(150);
    int fastTicks = 0, slowTicks = 0;
    fast.onTimer = [&] { ++fastTicks; };
    slow.onTimer = [&] { ++slowTicks; };
    fast.setEnabled(true);
    slow.setEnabled(true);
    wine_test::pumpMessages(700);
    EXPECT_GE(slowTicks, 2);
    EXPECT_LE(slowTicks, 5);
    EXPECT_GE(fastTicks, 2 * slowTicks);
}

TEST(Timer, SwitchingOneOffLeavesTheOtherTicking)
{
    ui::Timer stopped(20);
    ui::Timer running(20);
    int stoppedTicks = 0, runningTicks = 0;
    stopped.onTimer = [&] { ++stoppedTicks; };
    running.onTimer = [&] { ++runningTicks; };
    stopped.setEnabled(true);
    running.setEnabled(true);
    stopped.setEnabled(false);
    wine_test::pumpMessages(200);
    EXPECT_EQ(stoppedTicks, 0);
    EXPECT_GT(runningTicks, 0);
}

TEST(Timer, SwitchingOnAgainStartsThePeriodAfresh)
{
    // Wide margins: a loaded machine delays ticks and the pumping alike.
    ui::Timer timer(600);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    timer.setEnabled(true);
    wine_test::pumpMessages(300);
    timer.setEnabled(true);  // the next tick is 600 ms from here, not 300
    wine_test::pumpMessages(400);
    EXPECT_EQ(ticks, 0);
    wine_test::pumpMessages(500);
    EXPECT_EQ(ticks, 1);
}
