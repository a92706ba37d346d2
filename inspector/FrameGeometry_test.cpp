#include "inspector/FrameGeometry.h"

#include <gtest/gtest.h>

namespace {

// Bars given by their edges, as (l,t)-(r,b).
Rect edges(int l, int t, int r, int b) { return {l, t, r - l, b - t}; }

const Rect primary{0, 0, 1024, 768};

}  // namespace

TEST(FrameBars, TwoPixelsJustOutsideTheRectangle)
{
    // (100,50)-(400,250)
    FrameBars bars = frameBars({100, 50, 300, 200}, primary);
    EXPECT_EQ(bars[0], edges(98, 48, 402, 50));    // top
    EXPECT_EQ(bars[1], edges(98, 250, 402, 252));  // bottom
    EXPECT_EQ(bars[2], edges(98, 50, 100, 250));   // left
    EXPECT_EQ(bars[3], edges(400, 50, 402, 250));  // right
    // Nothing of the window itself is covered, and the corners are closed.
    for (const Point inside : {Point{100, 50}, Point{399, 249}, Point{250, 150}}) EXPECT_FALSE(onFrame(bars, inside));
    for (const Point ring : {Point{98, 48}, Point{401, 251}, Point{98, 251}, Point{401, 48}, Point{99, 150}})
        EXPECT_TRUE(onFrame(bars, ring)) << ring.x << "," << ring.y;
}

// A bar that would leave the monitor holding most of the window lies just inside its edge.
TEST(FrameBars, KeptInsideTheMonitorAtEveryEdge)
{
    struct Case {
        const char* what;
        Rect window, monitor;
        FrameBars expected;
    };
    const Rect left{-1024, 0, 1024, 768};
    const Case cases[] = {
        {"fills the primary", primary, primary,
         {edges(0, 0, 1024, 2), edges(0, 766, 1024, 768), edges(0, 2, 2, 766), edges(1022, 2, 1024, 766)}},
        {"fills the monitor left of it", left, left,
         {edges(-1024, 0, 0, 2), edges(-1024, 766, 0, 768), edges(-1024, 2, -1022, 766), edges(-2, 2, 0, 766)}},
        {"reaches past the right edge onto the next monitor", {700, 100, 400, 200}, primary,
         {edges(698, 98, 1024, 100), edges(698, 300, 1024, 302), edges(698, 100, 700, 300),
          edges(1022, 100, 1024, 300)}},
        {"at the top left corner, 1 pixel in", {1, 1, 100, 100}, primary,
         {edges(0, 0, 103, 2), edges(0, 101, 103, 103), edges(0, 2, 2, 101), edges(101, 2, 103, 101)}},
        {"a maximised window's hidden border, 8 pixels past every edge", {-8, -8, 1040, 744}, primary,
         {edges(0, 0, 1024, 2), edges(0, 736, 1024, 738), edges(0, 2, 2, 736), edges(1022, 2, 1024, 736)}},
    };
    for (const Case& c : cases) EXPECT_EQ(frameBars(c.window, c.monitor), c.expected) << c.what;
}

TEST(FrameBars, NothingForAWindowOffTheMonitorAndThinBarsStayInTheRing)
{
    EXPECT_EQ(frameBars({2000, 100, 50, 50}, primary), FrameBars{});
    EXPECT_FALSE(onFrame(frameBars({2000, 100, 50, 50}, primary), {2000, 100}));
    // An empty window at (10,10): a 4 x 4 ring of two bars, the sides empty.
    FrameBars dot = frameBars({10, 10, 0, 0}, primary);
    EXPECT_EQ(dot[0], edges(8, 8, 12, 10));
    EXPECT_EQ(dot[1], edges(8, 10, 12, 12));
    EXPECT_EQ(dot[2].height, 0);
    EXPECT_EQ(dot[3].height, 0);
    // A window 1 pixel inside the right edge: its ring is 1 pixel wide there.
    FrameBars sliver = frameBars({1023, 100, 50, 50}, primary);
    EXPECT_EQ(sliver[0], edges(1021, 98, 1024, 100));
    EXPECT_EQ(sliver[3], edges(1022, 100, 1024, 150));
}
