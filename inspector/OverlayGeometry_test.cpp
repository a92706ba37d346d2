/*
 * Checks the overlay geometry: the size from line extents, fitting on a single monitor, fitting on
 * the pointer's monitor across several desktop layouts while the parked overlay stays off all of
 * them, and line origins.
 */
#include "inspector/OverlayGeometry.h"

#include <gtest/gtest.h>

#include <vector>

TEST(OverlaySize, WidestLinePlus15ByFirstLineHeightPlus2PerLine)
{
    // Widest 120 + 15 = 135; (13 + 2) * 3 = 45.
    EXPECT_EQ(overlaySize({{60, 13}, {120, 13}, {80, 13}}), (Size{135, 45}));
    // Only the first line's height counts, whatever the others measure.
    EXPECT_EQ(overlaySize({{10, 13}, {10, 20}, {10, 1}}), (Size{25, 45}));
    // A line of width 0 still gives width 15; one line of height 13 gives 15.
    EXPECT_EQ(overlaySize({{0, 13}}), (Size{15, 15}));
}

TEST(FitOnMonitor, PullsInAtTheRightAndBottomEdgesOnly)
{
    const Rect screen{0, 0, 1024, 768};
    struct Case {
        Point anchor;
        Size overlay;
        Point fitted;
    };
    // For example, {1000, 760} with 200 by 50 gives {1024 - 200, 768 - 50} = {824, 718}. Too wide
    // gives 1024 - 1500 = -476, and too tall gives 768 - 900 = -132.
    const Case cases[] = {
        {{100, 100}, {200, 50}, {100, 100}},    // fits
        {{900, 100}, {200, 50}, {824, 100}},    // right edge: right side touches the edge
        {{824, 100}, {200, 50}, {824, 100}},    // exactly touching: unchanged
        {{100, 740}, {200, 50}, {100, 718}},    // bottom edge
        {{1000, 760}, {200, 50}, {824, 718}},   // both
        {{100, 100}, {1500, 50}, {-476, 100}},  // wider than the screen: a negative left
        {{100, 100}, {200, 900}, {100, -132}},  // taller than the screen: a negative top
        {{-300, -40}, {200, 50}, {-300, -40}},  // left and top are never tested
    };
    for (const auto& c : cases) {
        Point fitted = fitOnMonitor(c.anchor, c.overlay, screen);
        EXPECT_EQ(fitted, c.fitted) << c.anchor.x << "," << c.anchor.y;
    }
}

namespace {

bool overlaps(const Rect& a, const Rect& b)
{
    // The comparisons are strict, so rectangles that only share an edge do not overlap. A parked
    // overlay touches the rightmost monitor's edge exactly.
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// A desktop: its monitors and the virtual screen the system gives for them.
struct Desktop {
    std::vector<Rect> monitors;
    // The bounding rectangle of all monitors: with one monitor to the left, {-1024, 0, 2048, 768}.
    Rect virtualScreen;
};

}  // namespace

// The overlay beside the pointer on whichever monitor holds it, pulled in at that
// monitor's right and bottom edges, and parked off every monitor.
TEST(OverlayOnMonitors, FitsOnThePointersMonitorAndParksOffAllOfThem)
{
    const Rect primary{0, 0, 1024, 768};
    const Rect rightOfIt{1024, 0, 1024, 768};
    const Rect leftOfIt{-1024, 0, 1024, 768};
    const Rect aboveIt{0, -768, 1024, 768};
    const Rect largerRight{1024, 0, 1280, 1024};
    const Rect smallerRight{1024, 0, 800, 600};
    const Desktop one{{primary}, {0, 0, 1024, 768}};
    const Desktop right{{primary, rightOfIt}, {0, 0, 2048, 768}};
    const Desktop left{{primary, leftOfIt}, {-1024, 0, 2048, 768}};
    const Desktop above{{primary, aboveIt}, {0, -768, 1024, 1536}};
    const Desktop larger{{primary, largerRight}, {0, 0, 2304, 1024}};
    const Desktop smaller{{primary, smallerRight}, {0, 0, 1824, 768}};
    const Size overlay{200, 50};
    struct Case {
        const char* what;
        const Desktop& desktop;
        Point pointer;
        // Chosen by the case itself; the loop asserts that the pointer lies inside it.
        const Rect& holder;  // the monitor that holds the pointer
        Size overlay;
        Point fitted;
        int parkedLeft;
    };
    // "left: its right edge" gives anchor x 5 against that monitor's right edge 0, so x = -200.
    // "larger right: below the primary's bottom" has anchor y 770 + 50 <= 1024, so it is left in
    // place.
    const Case cases[] = {
        {"one: fits", one, {500, 300}, primary, overlay, {510, 310}, 1024},
        {"one: right edge", one, {1000, 300}, primary, overlay, {824, 310}, 1024},
        {"right: beside the pointer", right, {1500, 300}, rightOfIt, overlay, {1510, 310}, 2048},
        {"right: its right edge", right, {2000, 300}, rightOfIt, overlay, {1848, 310}, 2048},
        {"right: its bottom edge", right, {1500, 760}, rightOfIt, overlay, {1510, 718}, 2048},
        {"right: the primary's right edge", right, {1020, 300}, primary, overlay, {824, 310}, 2048},
        {"left: beside the pointer", left, {-500, 300}, leftOfIt, overlay, {-490, 310}, 1024},
        {"left: its right edge", left, {-5, 300}, leftOfIt, overlay, {-200, 310}, 1024},
        {"left: its bottom edge", left, {-500, 760}, leftOfIt, overlay, {-490, 718}, 1024},
        {"left: wider than it", left, {-500, 300}, leftOfIt, {1500, 50}, {-1500, 310}, 1024},
        {"left: the primary", left, {500, 300}, primary, overlay, {510, 310}, 1024},
        {"above: its bottom edge", above, {500, -10}, aboveIt, overlay, {510, -50}, 1024},
        {"above: taller than it", above, {500, -700}, aboveIt, {200, 900}, {510, -900}, 1024},
        {"larger right: its corner", larger, {2200, 1000}, largerRight, overlay, {2104, 974}, 2304},
        {"larger right: below the primary's bottom", larger, {1100, 760}, largerRight, overlay, {1110, 770}, 2304},
        {"smaller right: its bottom edge", smaller, {1500, 590}, smallerRight, overlay, {1510, 550}, 1824},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.holder.contains(c.pointer)) << c.what;
        // The anchor is the pointer moved by pointerOffset on both axes, as the overlay is placed.
        Point anchor{c.pointer.x + pointerOffset, c.pointer.y + pointerOffset};
        EXPECT_EQ(fitOnMonitor(anchor, c.overlay, c.holder), c.fitted) << c.what;

        // The right edge of the virtual screen: -1024 + 2048 = 1024 for the left layout.
        int parked = parkedLeft(c.desktop.virtualScreen);
        EXPECT_EQ(parked, c.parkedLeft) << c.what;
        // The parked rectangle, on the fitted row, must meet no monitor of the desktop.
        for (const Rect& m : c.desktop.monitors)
            EXPECT_FALSE(overlaps({parked, c.fitted.y, c.overlay.width, c.overlay.height}, m)) << c.what;
    }
}

TEST(LineOrigin, StepsByTheLinesOwnHeight)
{
    EXPECT_EQ(lineOrigin(0, 13), (Point{5, 5}));
    // 5 + 3 * 13 = 44.
    EXPECT_EQ(lineOrigin(3, 13), (Point{5, 44}));
    // 5 + 2 * 20 = 45; the step is the height passed in.
    EXPECT_EQ(lineOrigin(2, 20), (Point{5, 45}));
}
