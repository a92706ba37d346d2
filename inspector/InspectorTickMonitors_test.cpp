// The overlay on two monitors under Wine (an X.Org server with two outputs, no virtual
// desktop): beside the pointer on whichever monitor holds it, pulled in at that
// monitor's edges, parked off all of them. RightOfPrimary runs with the second monitor
// right of the primary, LeftOfPrimary with it left of the primary.
//
// Each monitor has a work area short of its right and bottom edges, as a panel leaves it:
// the overlay is fitted to the monitor's full rectangle, so it may cover the panel.
//
// Most tests start resting, to spare a tick each: the anchor is set as the tick before
// would have left it.
#include "testing/TrackingFixture.h"

#include <vector>

#include "platform/system/Monitors.h"
#include "platform/testing/WorkArea.h"

using wine_test::TestWindow;

namespace {

class TwoMonitorTracking : public TrackingFixture {
protected:
    TwoMonitorTracking() : TrackingFixture(50) {}

    // The monitor layout this fixture is for.
    void expectSecondMonitor(const Rect& second, const char* stage)
    {
        std::vector<Rect> monitors = monitorRects();
        ASSERT_EQ(monitors.size(), 2u) << "needs the two-monitor X server (" << stage << ")";
        ASSERT_TRUE(monitors[0] == second || monitors[1] == second) << stage;
        ASSERT_EQ(primaryMonitor(), primary);
        for (const Rect& monitor : monitors)
            ASSERT_EQ(wine_test::workAreaOf(monitor), wine_test::testWorkAreaOf(monitor))
                << "the X server has no work area short of the edges: the edge tests would not see one";
    }

    // A tick with the pointer resting at (x, y) since the tick before.
    void restingTickAt(int x, int y)
    {
        form.FowForm->tag = x + 10;
        form.FowTim.tag = y + 10;
        tickAt(x, y);
    }
    static int right(const Rect& r) { return r.left + r.width; }
    static int bottom(const Rect& r) { return r.top + r.height; }
    static bool inside(const Rect& inner, const Rect& outer)
    {
        return inner.left >= outer.left && inner.top >= outer.top && right(inner) <= right(outer) &&
               bottom(inner) <= bottom(outer);
    }

    // Parked past the right edge of the virtual screen: on no monitor, and nothing of it
    // left where it was shown.
    void expectParkedOffEveryMonitor(const Rect& shownAt, Colour beneath)
    {
        EXPECT_EQ(overlay().left, right(virtualScreen()));
        EXPECT_FALSE(onAnyMonitor(overlay()));
        std::vector<Colour> pixels = wine_test::screenPixels(shownAt);
        int wrong = 0;
        for (const Colour& c : pixels) wrong += c != beneath;
        EXPECT_EQ(wrong, 0) << "the overlay still shows where it was";
    }

    const Rect primary{0, 0, 1024, 768};
};

class RightOfPrimary : public TwoMonitorTracking {
protected:
    void SetUp() override { expectSecondMonitor(second, "the stage monitors-right"); }
    const Rect second{1024, 0, 1024, 768};
};

class LeftOfPrimary : public TwoMonitorTracking {
protected:
    void SetUp() override { expectSecondMonitor(second, "the stage monitors-left"); }
    const Rect second{-1024, 0, 1024, 768};
};

}  // namespace

TEST_F(RightOfPrimary, TheOverlayShowsBesideThePointerWithTheSecondMonitorsPixelsDarkened)
{
    TestWindow target("TickTarget", "右侧显示器", {1100, 100, 600, 400}, targetColour);
    wine_test::pumpMessages(100);
    restingTickAt(1300, 200);
    EXPECT_TRUE(memoRewritten());
    EXPECT_EQ(overlay().left, 1310);
    EXPECT_EQ(overlay().top, 210);
    EXPECT_TRUE(inside(overlay(), second));
    expectDarkenedFaceOver(target.handle());
}

TEST_F(RightOfPrimary, ItIsPulledInAtTheSecondMonitorsRightAndBottomEdges)
{
    TestWindow target("TickTarget", "edges", {1500, 300, 548, 468}, targetColour);
    wine_test::pumpMessages(100);
    restingTickAt(2040, 400);
    EXPECT_EQ(right(overlay()), right(second));
    EXPECT_EQ(overlay().top, 410);
    tickAt(2040, 400);  // pulled in at the right edge: redrawn on every tick
    EXPECT_TRUE(memoRewritten());

    restingTickAt(1600, 760);
    EXPECT_EQ(overlay().left, 1610);
    EXPECT_EQ(bottom(overlay()), bottom(second));
    tickAt(1600, 760);  // pulled up only: the ticks end early
    EXPECT_FALSE(memoRewritten());
}

TEST_F(RightOfPrimary, NearThePrimarysRightEdgeItIsPulledInThereAndStaysOnThePrimary)
{
    TestWindow target("TickTarget", "primary edge", {600, 100, 424, 400}, targetColour);
    wine_test::pumpMessages(100);
    restingTickAt(1020, 300);  // the anchor, 10 pixels right of it, is on the second monitor
    EXPECT_EQ(right(overlay()), right(primary));
    EXPECT_EQ(overlay().top, 310);
    EXPECT_TRUE(inside(overlay(), primary));
    expectDarkenedFaceOver(target.handle());
}

TEST_F(RightOfPrimary, MovingParksItOffEveryMonitorAndResting10PixelsLeftOfTheRightmostEdgeShowsIt)
{
    TestWindow target("TickTarget", "park", {1100, 100, 948, 500}, targetColour);
    wine_test::pumpMessages(100);
    restingTickAt(1100 + 20, 200);
    Rect shown = overlay();
    ASSERT_TRUE(inside(shown, second));

    // The parked overlay's left edge equals the anchor of this column.
    int column = right(second) - 10;
    tickAt(column, 300);
    EXPECT_TRUE(memoRewritten());
    expectParkedOffEveryMonitor(shown, targetColour);

    tickAt(column, 300);
    EXPECT_TRUE(memoRewritten());
    EXPECT_EQ(right(overlay()), right(second));
    EXPECT_EQ(overlay().top, 310);
}

TEST_F(LeftOfPrimary, TheOverlayShowsBesideThePointerOnTheLeftMonitorWithItsPixelsDarkened)
{
    TestWindow target("TickTarget", "左侧显示器", {-900, 100, 600, 400}, targetColour);
    wine_test::pumpMessages(100);
    restingTickAt(-700, 200);
    EXPECT_EQ(overlay().left, -690);
    EXPECT_EQ(overlay().top, 210);
    EXPECT_TRUE(inside(overlay(), second));
    expectDarkenedFaceOver(target.handle());
}

TEST_F(LeftOfPrimary, NearTheLeftMonitorsRightEdgeItIsPulledInThere)
{
    TestWindow target("TickTarget", "left edge", {-500, 100, 500, 400}, targetColour);
    wine_test::pumpMessages(100);
    restingTickAt(-5, 300);  // the anchor, 10 pixels right of it, is on the primary
    EXPECT_EQ(right(overlay()), right(second));
    EXPECT_TRUE(inside(overlay(), second));
    expectDarkenedFaceOver(target.handle());
}

TEST_F(LeftOfPrimary, NearTheLeftMonitorsBottomEdgeItIsPulledUpOverTheWorkAreasEdge)
{
    TestWindow target("TickTarget", "bottom edge", {-900, 400, 600, 368}, targetColour);
    wine_test::pumpMessages(100);
    restingTickAt(-700, 760);
    EXPECT_EQ(overlay().left, -690);
    EXPECT_EQ(bottom(overlay()), bottom(second));
    EXPECT_GT(bottom(overlay()), bottom(wine_test::workAreaOf(second)));
    expectDarkenedFaceOver(target.handle());
}

TEST_F(LeftOfPrimary, MovingParksItOffEveryMonitorAndResting10PixelsLeftOfTheRightmostEdgeShowsIt)
{
    TestWindow target("TickTarget", "park", {-900, 100, 600, 400}, targetColour);
    TestWindow rightmost("TickTarget", "rightmost", {600, 100, 424, 400}, targetColour);
    wine_test::pumpMessages(100);
    restingTickAt(-700, 200);
    Rect shown = overlay();
    ASSERT_TRUE(inside(shown, second));

    int column = right(primary) - 10;  // the primary is the rightmost monitor here
    tickAt(column, 300);
    expectParkedOffEveryMonitor(shown, targetColour);

    tickAt(column, 300);
    EXPECT_TRUE(memoRewritten());
    EXPECT_EQ(right(overlay()), right(primary));
    EXPECT_EQ(overlay().top, 310);
}
