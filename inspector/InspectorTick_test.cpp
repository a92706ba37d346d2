// Tracking and the overlay under Wine: real windows, the real pointer, real pixels.
// Ticks are driven by hand after moving the pointer; the real timer is held meanwhile.
#include "testing/TrackingFixture.h"

#include <string>
#include <vector>

#include "platform/system/DpiAwareness.h"
#include "platform/testing/ThreadDpiContext.h"
#include "platform/ui/OverlayWindowSeam.h"

using wine_test::TestWindow;

namespace {

class Tracking : public TrackingFixture {
protected:
    Tracking() : TrackingFixture(30) {}

    void SetUp() override
    {
        ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
        ASSERT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), screenWidth) << "the test desktop";
        ASSERT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), screenHeight) << "the test desktop";
    }

    static constexpr int screenWidth = 1024, screenHeight = 768;
};

}  // namespace

TEST_F(Tracking, TheButtonSwitchesTrackingAndItsCaptionAndTheOverlayStartsOutOfSight)
{
    ASSERT_TRUE(form.FowForm);
    EXPECT_TRUE(form.FowTim.enabled());
    EXPECT_EQ(form.Button1.caption(), "停止句柄追踪");
    EXPECT_TRUE(form.FowForm->visible());
    EXPECT_EQ(overlay(), (Rect{-200, 133, 0, 240}));
    HWND overlayWindow = form.FowForm->handle();
    EXPECT_EQ(GetParent(overlayWindow), GetWindow(form.handle(), GW_OWNER)) << "a top-level window, not a child";
    EXPECT_FALSE(GetWindowLongA(overlayWindow, GWL_STYLE) & (WS_CAPTION | WS_BORDER | WS_CHILD));

    form.Button1Click();
    EXPECT_FALSE(form.FowTim.enabled());
    EXPECT_EQ(form.Button1.caption(), "开始句柄追踪");
    EXPECT_FALSE(form.FowForm->visible());
}

TEST_F(Tracking, AppearsOnTheSecondRestingTickBesideThePointerWithADarkenedFace)
{
    TestWindow target("TickTarget", "目标窗口", {100, 100, 500, 400}, targetColour);
    wine_test::pumpMessages(50);

    tickAt(200, 150);  // the first tick after switching on sees the pointer as moved
    EXPECT_EQ(overlay().left, screenWidth);
    EXPECT_TRUE(memoRewritten());

    tickAt(200, 150);  // resting: refresh
    Rect expected = overlay();
    EXPECT_EQ(expected.left, 210);
    EXPECT_EQ(expected.top, 160);
    // Its size as the font measures the lines here (the figures are in the test below):
    // room for every line beside the 5-pixel margins.
    std::vector<Size> extents = extentsFor(target.handle());
    ASSERT_EQ(extents.size(), 3u);
    for (const Size& e : extents) EXPECT_LE(5 + e.width, expected.width);
    EXPECT_LE(5 + 3 * extents[0].height, expected.height);
    EXPECT_TRUE(memoRewritten());
    EXPECT_TRUE(GetWindowLongA(form.FowForm->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    expectDarkenedFaceOver(target.handle());
    std::vector<Colour> face = wine_test::screenPixels(expected);

    // While another program is active the overlay steps back from topmost.
    HWND app = GetWindow(form.handle(), GW_OWNER);
    SendMessageA(app, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(GetWindowLongA(form.FowForm->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    SendMessageA(app, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(GetWindowLongA(form.FowForm->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    tickAt(200, 150);  // still resting: ends early
    EXPECT_FALSE(memoRewritten());
    EXPECT_EQ(overlay(), expected);

    // A repaint asked by the window system shows the same face again.
    RedrawWindow(form.FowForm->handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    wine_test::pumpMessages(50);
    EXPECT_EQ(wine_test::screenPixels(expected), face);
}

// With the lines' extents given (the font's differ from one system code page to another):
// the widest line plus 15 by the first line's height plus 2 per line, beside the pointer
// or pulled in at the edges.
TEST_F(Tracking, ItIsAsLargeAsItsLinesMeasureWhereverItIsPlaced)
{
    seams::GivenTextExtents given([](const Text& line) {
        if (line.rfind("句柄: ", 0) == 0) return Size{70, 16};
        if (line.rfind("类名: ", 0) == 0) return Size{130, 20};
        return Size{90, 11};
    });
    TestWindow target("TickTarget", "目标窗口", {100, 100, 924, 668}, targetColour);
    wine_test::pumpMessages(50);
    restAt(200, 150);
    EXPECT_EQ(overlay(), (Rect{210, 160, 145, 54}));
    restAt(1000, 300);
    EXPECT_EQ(overlay(), (Rect{879, 310, 145, 54}));
    restAt(200, 760);
    EXPECT_EQ(overlay(), (Rect{210, 714, 145, 54}));

    seams::GivenTextExtents wide([](const Text&) { return Size{1500, 13}; });
    restAt(150, 300);
    EXPECT_EQ(overlay(), (Rect{-491, 310, 1515, 45}));
}

// Over white the face shows the overlay's own grey.
TEST_F(Tracking, OverWhiteTheFaceIsGreyWithYellowLines)
{
    // A class of its own: a class keeps the fill of its first window.
    TestWindow target("WhiteTickTarget", "white", {100, 100, 500, 400}, Colour{255, 255, 255});
    restAt(200, 150);
    expectDarkenedFaceOver(target.handle(), Colour{128, 128, 128});
}

TEST_F(Tracking, MovingParksTheOverlayAtTheScreenWidth)
{
    TestWindow target("TickTarget", "x", {100, 100, 500, 400}, targetColour);
    restAt(200, 150);
    ASSERT_EQ(overlay().left, 210);
    tickAt(300, 200);
    EXPECT_EQ(overlay().left, screenWidth);
    EXPECT_TRUE(memoRewritten());
    tickAt(300, 200);
    EXPECT_EQ(overlay().left, 310);
}

// Back at the same place and size after a park, the face starts again from grey: no
// yellow is left where the longer text of the last face was.
TEST_F(Tracking, RestingAgainWhereItWasDrawsAFreshFace)
{
    TestWindow target("TickTargetWithAClassNameWiderThanItsText", "abcdefgh", {100, 100, 500, 400}, targetColour);
    restAt(200, 150);
    Rect first = overlay();
    tickAt(300, 200);
    ASSERT_EQ(overlay().left, screenWidth);

    SetWindowTextW(target.handle(), L"ab");
    restAt(200, 150);
    ASSERT_EQ(overlay(), first) << "the class line sets the width";
    expectDarkenedFaceOver(target.handle());
}

TEST_F(Tracking, AtTheRightEdgeItIsPulledInAndRedrawnOnEveryTick)
{
    TestWindow target("TickTarget", "right edge", {600, 100, 424, 400}, targetColour);
    restAt(1000, 300);
    EXPECT_EQ(overlay().left + overlay().width, screenWidth);
    EXPECT_EQ(overlay().top, 310);
    for (int i = 0; i < 2; ++i) {
        tickAt(1000, 300);
        EXPECT_TRUE(memoRewritten()) << "tick " << i;
        EXPECT_EQ(overlay().left + overlay().width, screenWidth);
    }
}

TEST_F(Tracking, TheColumnTenPixelsLeftOfTheRightEdgeShowsTheOverlayToo)
{
    TestWindow target("TickTarget", "column", {600, 100, 424, 400}, targetColour);
    // The right edge of the rightmost monitor; the parked overlay's left edge equals
    // anchor X in the column 10 pixels left of it.
    int rightmost = screenWidth;  // one monitor here
    restAt(rightmost - 10, 300);
    EXPECT_TRUE(memoRewritten());
    EXPECT_NE(overlay().left, rightmost);
    EXPECT_EQ(overlay().left + overlay().width, rightmost);
    EXPECT_EQ(overlay().top, 310);
}

TEST_F(Tracking, AtTheBottomEdgeItIsPulledUpOnceThenTicksEndEarly)
{
    TestWindow target("TickTarget", "bottom", {100, 500, 400, 268}, targetColour);
    restAt(200, 760);
    EXPECT_EQ(overlay().left, 210);
    EXPECT_EQ(overlay().top + overlay().height, screenHeight);
    tickAt(200, 760);
    EXPECT_FALSE(memoRewritten());
}

TEST_F(Tracking, ADescriptionWiderThanTheScreenGivesANegativeLeftEdge)
{
    TestWindow target("TickTarget", Text(127, 'W'), {0, 200, 400, 300}, targetColour);
    restAt(50, 300);
    EXPECT_GT(overlay().width, screenWidth);
    EXPECT_LT(overlay().left, 0);
    EXPECT_EQ(overlay().left + overlay().width, screenWidth);
}

TEST_F(Tracking, AnOverlayPulledUnderThePointerEndsTheTicksEarly)
{
    TestWindow target("TickTarget", "corner", {600, 400, 424, 368}, targetColour);
    restAt(1000, 760);
    Rect placed = overlay();
    ASSERT_TRUE(placed.contains({1000, 760}));
    tickAt(1000, 760);
    EXPECT_FALSE(memoRewritten());
    EXPECT_EQ(overlay(), placed);
}

TEST_F(Tracking, SwitchingOffHidesAndOnAgainShowsItWhereItWas)
{
    TestWindow target("TickTarget", "again", {100, 100, 500, 400}, targetColour);
    restAt(200, 150);
    Rect placed = overlay();
    form.Button1Click();
    EXPECT_FALSE(form.FowForm->visible());
    form.Button1Click();
    EXPECT_TRUE(form.FowForm->visible());
    EXPECT_EQ(overlay(), placed);
}

TEST_F(Tracking, ARefreshLeavesTheKeyboardFocusWhereItWas)
{
    TestWindow target("TickTarget", "focus", {100, 100, 500, 400}, targetColour);
    SetForegroundWindow(form.handle());
    SetActiveWindow(form.handle());
    SetFocus(form.Edit1.handle());
    wine_test::pumpMessages(50);
    ASSERT_EQ(GetFocus(), form.Edit1.handle());
    restAt(200, 150);
    ASSERT_TRUE(memoRewritten());
    EXPECT_EQ(GetFocus(), form.Edit1.handle());
    EXPECT_EQ(GetActiveWindow(), form.handle());
}

// The overlay never becomes the active window: not when tracking shows it, not when it is
// clicked. (Under Wine without a virtual desktop a window that has been active belongs to
// the X window manager, and every park then waits for it.)
TEST_F(Tracking, TheOverlayTakesTheActivationNeitherWhenShownNorWhenClicked)
{
    TestWindow target("TickTarget", "click", {100, 100, 500, 400}, targetColour);
    form.Button1Click();  // off, and on again with the main window active
    SetForegroundWindow(form.handle());
    SetActiveWindow(form.handle());
    wine_test::pumpMessages(50);
    ASSERT_EQ(GetActiveWindow(), form.handle());
    form.Button1Click();
    wine_test::pumpMessages(50);
    EXPECT_TRUE(form.FowForm->visible());
    EXPECT_EQ(GetActiveWindow(), form.handle()) << wine_test::className(GetActiveWindow());
    EXPECT_TRUE(GetWindowLongA(form.FowForm->handle(), GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    restAt(200, 150);
    Rect placed = overlay();
    ASSERT_EQ(placed.left, 210);

    wine_test::movePointer(placed.left + 5, placed.top + 5);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
    wine_test::pumpMessages(200);
    EXPECT_EQ(WindowFromPoint(POINT{placed.left + 5, placed.top + 5}), form.FowForm->handle()) << "clicked on it";
    EXPECT_EQ(GetActiveWindow(), form.handle()) << wine_test::className(GetActiveWindow());
    EXPECT_NE(GetForegroundWindow(), form.FowForm->handle());
}

namespace {

// The thread's awareness whenever a window is sent WM_GETTEXT, as the tick's description
// asks it, noted by a hook on the sending thread through the system's own functions: the
// window procedure itself runs with the window's own awareness (on Windows, and under
// Wine 8 and 10 alike for a window of the sending thread), the hook before it with the
// sender's.
std::string awarenessWhenAsked;

LRESULT CALLBACK noteAwarenessOfTextQuestions(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_GETTEXT) awarenessWhenAsked = wine_test::threadDpiContextName();
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// The overlay sees real pixels on every monitor and the main window is laid out for the
// system's density; the tick's work runs per-monitor (v2 where the system takes it for a
// thread) and leaves the thread as it was. The test thread is made unaware first, which no
// per-monitor scope is, so that a tick without its scope, or one that keeps it, shows.
// (Wine gives every monitor one density, so a mixed desktop itself cannot be shown here.)
TEST_F(Tracking, TheOverlayAndTheTicksWorkArePerMonitorTheMainWindowSystemAware)
{
    if (!wine_test::threadDpiContextsAvailable()) GTEST_SKIP() << "this system has no per-thread awareness";
    std::string perMonitor = wine_test::perMonitorNameHere();
    // Wine 10 gives a thread per-monitor v2, but keeps of a window made under it only that
    // it is per-monitor, and reads it as v1 (Wine 8 refuses v2 altogether).
    DpiAwareness overlayReads = perMonitor == "per-monitor v2" && wine_test::wineMajorVersion() < 10
                                    ? DpiAwareness::perMonitorV2
                                    : DpiAwareness::perMonitor;
    EXPECT_EQ(windowDpiAwareness(handleOf(form.FowForm->handle())), overlayReads);
    EXPECT_EQ(windowDpiAwareness(handleOf(form.handle())), DpiAwareness::system);

    TestWindow window("TickNotesAwareness", "", {100, 100, 300, 200});
    wine_test::TestThreadDpiContext unaware(DPI_AWARENESS_CONTEXT_UNAWARE);
    ASSERT_EQ(wine_test::threadDpiContextName(), "unaware");
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, noteAwarenessOfTextQuestions, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    wine_test::pumpMessages(50);
    awarenessWhenAsked = "not asked";
    restAt(200, 150);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(awarenessWhenAsked, perMonitor) << "the description was asked per-monitor";
    EXPECT_EQ(wine_test::threadDpiContextName(), "unaware") << "and the thread given back its own";
}
