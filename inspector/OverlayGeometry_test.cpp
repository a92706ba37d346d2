#include "inspector/OverlayGeometry.h"

#include <gtest/gtest.h>

TEST(OverlaySize, WidestLinePlus15ByFirstLineHeightPlus2PerLine)
{
    EXPECT_EQ(overlaySize({{60, 13}, {120, 13}, {80, 13}}), (Size{135, 45}));
    // Only the first line's height counts, whatever the others measure.
    EXPECT_EQ(overlaySize({{10, 13}, {10, 20}, {10, 1}}), (Size{25, 45}));
    EXPECT_EQ(overlaySize({{0, 13}}), (Size{15, 15}));
}

TEST(FitOnScreen, PullsInAtTheRightAndBottomEdgesOnly)
{
    const Size screen{1024, 768};
    struct Case {
        Point anchor;
        Size overlay;
        Point fitted;
    };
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
        Point fitted = fitOnScreen(c.anchor, c.overlay, screen);
        EXPECT_EQ(fitted, c.fitted) << c.anchor.x << "," << c.anchor.y;
    }
}

TEST(LineOrigin, StepsByTheLinesOwnHeight)
{
    EXPECT_EQ(lineOrigin(0, 13), (Point{5, 5}));
    EXPECT_EQ(lineOrigin(3, 13), (Point{5, 44}));
    EXPECT_EQ(lineOrigin(2, 20), (Point{5, 45}));
}
