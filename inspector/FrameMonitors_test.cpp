// The frame on two monitors under Wine (an X.Org server with two outputs, no virtual
// desktop): kept on the monitor that holds most of the window, at negative coordinates
// too, and passing lookups and clicks without a virtual desktop. FrameRightOfPrimary runs
// with the second monitor right of the primary, FrameLeftOfPrimary with it left of it.
#include "testing/TrackingFixture.h"

#include <array>
#include <vector>

#include "platform/system/Monitors.h"

using wine_test::TestWindow;

namespace {

constexpr Colour red{255, 0, 0};

Rect edges(int l, int t, int r, int b) { return {l, t, r - l, b - t}; }

int pressesReceived = 0;
WNDPROC ownProcedure = nullptr;
LRESULT CALLBACK countPresses(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) ++pressesReceived;
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return CallWindowProcW(ownProcedure, window, message, wParam, lParam);
}

class TwoMonitorFrame : public TrackingFixture {
protected:
    TwoMonitorFrame() : TrackingFixture(50) {}

    void expectSecondMonitor(const Rect& second, const char* stage)
    {
        std::vector<Rect> monitors = monitorRects();
        ASSERT_EQ(monitors.size(), 2u) << "needs the two-monitor X server (" << stage << ")";
        ASSERT_TRUE(monitors[0] == second || monitors[1] == second) << stage;
        ASSERT_EQ(primaryMonitor(), primary);
    }
    // A tick with the pointer resting at (x, y) since the tick before.
    void restingTickAt(int x, int y)
    {
        form.FowForm->tag = x + 10;
        form.FowTim.tag = y + 10;
        tickAt(x, y);
    }
    std::array<Rect, 4> barRects() const
    {
        std::array<Rect, 4> rects;
        for (int i = 0; i < 4; ++i) rects[static_cast<std::size_t>(i)] = wine_test::screenRect(form.FowForm->frame().bar(i));
        return rects;
    }
    // Red pixels in the area, but where the overlay lies.
    int redIn(const Rect& area) const
    {
        Rect above = overlay();
        std::vector<Colour> pixels = wine_test::screenPixels(area);
        int count = 0;
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                count += !above.contains({area.left + x, area.top + y}) &&
                         pixels[static_cast<std::size_t>(y * area.width + x)] == red;
        return count;
    }
    int outsideTheOverlay(const Rect& area) const
    {
        Rect above = overlay();
        int count = 0;
        for (int y = area.top; y < area.top + area.height; ++y)
            for (int x = area.left; x < area.left + area.width; ++x) count += !above.contains({x, y});
        return count;
    }
    // A window filling the primary: four bars just inside its edges, all red, and not one
    // red pixel on the second monitor.
    void expectFillingThePrimaryFramedOnItOnly(const Rect& second)
    {
        TestWindow filling("FrameFilling", "filling", primary, targetColour);
        wine_test::pumpMessages(100);
        restingTickAt(500, 400);
        ASSERT_EQ(form.FowForm->describedWindow(), handleOf(filling.handle()));
        std::array<Rect, 4> expected{edges(0, 0, 1024, 2), edges(0, 766, 1024, 768), edges(0, 2, 2, 766),
                                     edges(1022, 2, 1024, 766)};
        EXPECT_EQ(barRects(), expected);
        for (const Rect& b : expected) EXPECT_EQ(redIn(b), outsideTheOverlay(b));
        EXPECT_EQ(redIn(second), 0) << "red on the second monitor";
    }

    const Rect primary{0, 0, 1024, 768};
};

class FrameRightOfPrimary : public TwoMonitorFrame {
protected:
    void SetUp() override { expectSecondMonitor(second, "the stage monitors-right"); }
    const Rect second{1024, 0, 1024, 768};
};

class FrameLeftOfPrimary : public TwoMonitorFrame {
protected:
    void SetUp() override { expectSecondMonitor(second, "the stage monitors-left"); }
    const Rect second{-1024, 0, 1024, 768};
};

}  // namespace

TEST_F(FrameRightOfPrimary, AWindowFillingThePrimaryIsFramedOnThePrimaryOnly)
{
    expectFillingThePrimaryFramedOnItOnly(second);
}

TEST_F(FrameLeftOfPrimary, AWindowFillingThePrimaryIsFramedOnThePrimaryOnly)
{
    expectFillingThePrimaryFramedOnItOnly(second);
}

// Most of the window on the left monitor: its right bar lies just inside that monitor's
// right edge, at negative coordinates, nothing on the primary.
TEST_F(FrameLeftOfPrimary, AWindowMostlyOnTheLeftMonitorIsFramedThere)
{
    TestWindow target("FrameLeftTarget", "left", {-700, 100, 800, 300}, targetColour);
    wine_test::pumpMessages(100);
    restingTickAt(-600, 200);
    ASSERT_EQ(form.FowForm->describedWindow(), handleOf(target.handle()));
    std::array<Rect, 4> expected{edges(-702, 98, 0, 100), edges(-702, 400, 0, 402), edges(-702, 100, -700, 400),
                                 edges(-2, 100, 0, 400)};
    EXPECT_EQ(barRects(), expected);
    for (const Rect& b : expected) EXPECT_EQ(redIn(b), outsideTheOverlay(b));
    EXPECT_EQ(redIn({0, 90, 110, 320}), 0) << "red on the primary";
}

// Without a virtual desktop too, lookups and clicks pass through a bar to the window beneath.
TEST_F(FrameRightOfPrimary, OnTheSecondMonitorLookupsAndClicksPassThroughTheBars)
{
    TestWindow beneath("FrameBeneath", "beneath", {1100, 50, 700, 600}, Colour{0, 0, 255});
    TestWindow target("FrameTarget", "target", {1300, 200, 300, 200}, targetColour);
    ownProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(beneath.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countPresses)));
    wine_test::pumpMessages(100);
    restingTickAt(1400, 300);
    ASSERT_EQ(form.FowForm->describedWindow(), handleOf(target.handle()));
    EXPECT_EQ(barRects()[2], edges(1298, 200, 1300, 400));
    Point onBar{1299, 300};
    EXPECT_EQ(redIn({onBar.x, onBar.y, 1, 1}), 1);
    EXPECT_EQ(WindowFromPoint(POINT{onBar.x, onBar.y}), beneath.handle());
    pressesReceived = 0;
    wine_test::movePointer(onBar.x, onBar.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
    wine_test::pumpMessages(300);
    EXPECT_EQ(pressesReceived, 1);
    SetWindowLongPtrW(beneath.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownProcedure));
}
