// The monitor queries and the screen copy on two monitors under Wine (an X.Org server with
// two outputs). RightOfPrimary runs with the second monitor right of the primary,
// LeftOfPrimary with it left of the primary, at negative coordinates. Each monitor has a
// work area smaller than itself (scripts/lib/x-server.sh).
#include "Monitors.h"

#include <gtest/gtest.h>

#include "platform/ui/OverlayWindow.h"
#include "platform/Win32.h"
#include "platform/testing/WineTest.h"
#include "platform/testing/WorkArea.h"
#include "platform/ui/ScreenCapture.h"

using wine_test::TestWindow;

namespace {

Colour pixelOf(const ui::ScreenCapture& capture, int x, int y) { return fromColorRef(GetPixel(capture.dc(), x, y)); }

// The other monitor's pixels come back in a capture of a rectangle on it.
void expectCaptureOf(const Rect& area, Colour fill)
{
    TestWindow window("CaptureTarget", "capture", area, fill);
    wine_test::pumpMessages(100);
    ui::DisplayContext display;
    ui::ScreenCapture copy = display.capture({area.left + 10, area.top + 10, 40, 30});
    int wrong = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) wrong += pixelOf(copy, x, y) != fill;
    EXPECT_EQ(wrong, 0) << "capture at " << area.left << "," << area.top;
}

const Rect primary{0, 0, 1024, 768};

// The work area the test server sets comes through to the program, on every monitor.
void expectTheTestWorkAreaOnEach(const std::vector<Rect>& monitors)
{
    for (const Rect& monitor : monitors)
        EXPECT_EQ(wine_test::workAreaOf(monitor), wine_test::testWorkAreaOf(monitor))
            << "monitor at " << monitor.left << "," << monitor.top;
}

}  // namespace

TEST(MonitorsRightOfPrimary, ListsBothFindsTheHolderOrTheNearestAndCapturesTheSecond)
{
    const Rect second{1024, 0, 1024, 768};
    std::vector<Rect> monitors = monitorRects();
    ASSERT_EQ(monitors.size(), 2u) << "needs the two-monitor X server (the stage monitors-right)";
    EXPECT_EQ(primaryMonitor(), primary);
    EXPECT_TRUE(monitors[0] == second || monitors[1] == second);
    EXPECT_EQ(virtualScreen(), (Rect{0, 0, 2048, 768}));

    struct Case {
        Point point;
        Rect monitor;
    };
    const Case cases[] = {
        {{500, 300}, primary}, {{1023, 767}, primary}, {{1024, 0}, second}, {{2047, 767}, second},
        {{-50, 300}, primary},  // off every monitor: the nearest
        {{2100, 900}, second},
    };
    for (const auto& c : cases) EXPECT_EQ(monitorAt(c.point), c.monitor) << c.point.x << "," << c.point.y;

    EXPECT_FALSE(onAnyMonitor({2048, 100, 200, 50}));
    EXPECT_TRUE(onAnyMonitor({2047, 100, 200, 50}));
    expectCaptureOf({1300, 200, 200, 150}, {255, 60, 200});
    expectTheTestWorkAreaOnEach(monitors);
}

TEST(MonitorsLeftOfPrimary, GivesTheLeftMonitorNegativeEdgesAndCapturesIt)
{
    const Rect left{-1024, 0, 1024, 768};
    std::vector<Rect> monitors = monitorRects();
    ASSERT_EQ(monitors.size(), 2u) << "needs the two-monitor X server (the stage monitors-left)";
    EXPECT_EQ(primaryMonitor(), primary);
    EXPECT_TRUE(monitors[0] == left || monitors[1] == left);
    EXPECT_EQ(virtualScreen(), (Rect{-1024, 0, 2048, 768}));
    EXPECT_EQ(monitorAt({-1, 300}), left);
    EXPECT_EQ(monitorAt({0, 300}), primary);
    EXPECT_EQ(monitorAt({-1200, 100}), left);
    EXPECT_FALSE(onAnyMonitor({1024, 100, 200, 50}));
    expectCaptureOf({-900, 200, 200, 150}, {60, 200, 255});
    expectTheTestWorkAreaOnEach(monitors);
}
