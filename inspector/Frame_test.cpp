// The frame around the described window under Wine: real windows, the real pointer, real
// pixels, real input. Ticks are driven by hand after moving the pointer.
#include "testing/TrackingFixture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Application.h"

using wine_test::TestWindow;

namespace {

constexpr Colour red{255, 0, 0};

// Edges (l,t)-(r,b) as a Rect.
Rect edges(int l, int t, int r, int b) { return {l, t, r - l, b - t}; }

// The four bars around (l,t)-(r,b), top, bottom, left, right.
std::array<Rect, 4> barsAround(const Rect& w)
{
    int l = w.left, t = w.top, r = w.left + w.width, b = w.top + w.height;
    return {edges(l - 2, t - 2, r + 2, t), edges(l - 2, b, r + 2, b + 2), edges(l - 2, t, l, b), edges(r, t, r + 2, b)};
}

// The window lookup at a point, asked by another process.
HWND lookedUpByAnotherProcess(Point p)
{
    std::wstring path = folderPartOf(programPath()) + L"PointLookup.exe";
    std::wstring command = L"\"" + path + L"\" " + std::to_wstring(p.x) + L" " + std::to_wstring(p.y);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return nullptr;
    // Its own messages are handled meanwhile: the lookup may ask this thread's windows.
    wine_test::pumpUntil([&] { return WaitForSingleObject(started.hProcess, 0) == WAIT_OBJECT_0; }, 10000);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return windowOf(static_cast<WindowHandle>(code));
}

// Left button presses reaching the window of the test's own procedure below.
int pressesReceived = 0;
WNDPROC pressedWindowsOwnProcedure = nullptr;
LRESULT CALLBACK countPresses(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) ++pressesReceived;
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;  // the main window stays active
    return CallWindowProcW(pressedWindowsOwnProcedure, window, message, wParam, lParam);
}

void clickAt(Point p)
{
    wine_test::movePointer(p.x, p.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
    wine_test::pumpMessages(200);
}

class Framing : public TrackingFixture {
protected:
    Framing() : TrackingFixture(30) {}

    void SetUp() override { ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 1); }

    const ui::FrameWindow& frame() const { return form.FowForm->frame(); }
    HWND bar(int i) const { return frame().bar(i); }
    std::array<Rect, 4> barRects() const
    {
        std::array<Rect, 4> rects;
        for (int i = 0; i < 4; ++i) rects[static_cast<std::size_t>(i)] = wine_test::screenRect(bar(i));
        return rects;
    }
    int barsVisible() const
    {
        int shown = 0;
        for (int i = 0; i < 4; ++i) shown += IsWindowVisible(bar(i)) != FALSE;
        return shown;
    }
    // Red pixels on the screen in the area.
    static int redIn(const Rect& area)
    {
        int count = 0;
        for (const Colour& c : wine_test::screenPixels(area)) count += c == red;
        return count;
    }
    static int area(const Rect& r) { return r.width * r.height; }
    // Every pixel of every bar is red, but where the overlay lies above it.
    void expectRedBars(const std::array<Rect, 4>& bars)
    {
        Rect above = overlay();
        for (const Rect& b : bars) {
            std::vector<Colour> pixels = wine_test::screenPixels(b);
            int notRed = 0;
            for (int y = 0; y < b.height; ++y)
                for (int x = 0; x < b.width; ++x)
                    notRed += !above.contains({b.left + x, b.top + y}) && pixels[static_cast<std::size_t>(y * b.width + x)] != red;
            EXPECT_EQ(notRed, 0) << b.left << "," << b.top << " " << b.width << "x" << b.height;
        }
    }
    HWND application() const { return GetWindow(form.handle(), GW_OWNER); }
    // The windows right below the overlay, top to bottom.
    std::vector<HWND> belowOverlay(int count) const
    {
        std::vector<HWND> below;
        for (HWND w = GetWindow(form.FowForm->handle(), GW_HWNDNEXT); w && count-- > 0; w = GetWindow(w, GW_HWNDNEXT))
            below.push_back(w);
        return below;
    }
    int barsRightBelowTheOverlay() const
    {
        int bars = 0;
        for (HWND w : belowOverlay(4)) bars += frame().holds(w);
        return bars;
    }
    void expectBarsJustBelowTheOverlay(const char* when, bool topmost = true)
    {
        EXPECT_EQ(barsRightBelowTheOverlay(), 4) << when;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ((GetWindowLongW(bar(i), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, topmost) << when << ": bar " << i;
    }
    // No pixel of the face is a frame pixel, as the face would show one (red ANDed with
    // grey), or red itself.
    void expectNoFramePixelInTheFace(const char* when)
    {
        int framePixels = 0;
        for (const Colour& c : wine_test::screenPixels(overlay())) framePixels += c == Colour{128, 0, 0} || c == red;
        EXPECT_EQ(framePixels, 0) << when;
    }
};

}  // namespace

TEST_F(Framing, AChildIsFramedByFourRedBarsJustOutsideItBelowTheOverlay)
{
    TestWindow panel("FramePanel", "panel", {100, 100, 500, 400}, Colour{0, 0, 255});
    TestWindow child("FrameChild", "child", {50, 60, 200, 100}, targetColour, panel.handle());
    wine_test::pumpMessages(50);
    EXPECT_FALSE(frame().shown());
    restAt(200, 200);
    ASSERT_EQ(form.FowForm->describedWindow(), handleOf(child.handle()));

    // (150,160)-(350,260) on the screen.
    std::array<Rect, 4> expected = barsAround({150, 160, 200, 100});
    EXPECT_EQ(barRects(), expected);
    EXPECT_EQ(barsVisible(), 4);
    expectRedBars(expected);
    EXPECT_EQ(redIn({150, 160, 200, 100}), 0) << "nothing on the child itself";

    for (int i = 0; i < 4; ++i) {
        HWND b = bar(i);
        EXPECT_EQ(wine_test::className(b), "TFrameWindow");
        EXPECT_EQ(GetWindowLongW(b, GWL_STYLE) & (WS_POPUP | WS_CHILD | WS_CAPTION), static_cast<LONG>(WS_POPUP));
        LONG wanted = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
        EXPECT_EQ(GetWindowLongW(b, GWL_EXSTYLE) & wanted, wanted);
        EXPECT_EQ(GetWindow(b, GW_OWNER), application()) << "owned as the overlay is";
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(b, nullptr, &alpha, &flags));
        EXPECT_EQ(alpha, 255);
        EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    }
    expectBarsJustBelowTheOverlay("after the refresh");

    // While another program is active both step back, the bars still below the overlay.
    SendMessageW(application(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(GetWindowLongW(form.FowForm->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    expectBarsJustBelowTheOverlay("another program active", false);
    SendMessageW(application(), WM_ACTIVATEAPP, TRUE, 0);
    expectBarsJustBelowTheOverlay("back");

    // A refresh while another program is active makes both topmost again.
    SendMessageW(application(), WM_ACTIVATEAPP, FALSE, 0);
    tickAt(210, 210);
    restAt(210, 210);
    expectBarsJustBelowTheOverlay("refreshed while another program is active");
    SendMessageW(application(), WM_ACTIVATEAPP, TRUE, 0);
}

// Layered and transparent: another thread's and another process's lookup find the window
// beneath, a click reaches it, and nothing takes the activation.
TEST_F(Framing, LookupsAndClicksPassThroughTheBarsAndNothingIsActivated)
{
    // Right of the main window, which is made active below.
    TestWindow beneath("FrameBeneath", "beneath", {550, 50, 450, 600}, Colour{0, 0, 255});
    TestWindow target("FrameTarget", "target", {650, 300, 200, 100}, targetColour);
    pressedWindowsOwnProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(beneath.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countPresses)));
    SetForegroundWindow(form.handle());
    SetActiveWindow(form.handle());
    wine_test::pumpMessages(50);
    ASSERT_EQ(GetActiveWindow(), form.handle());

    restAt(750, 350);
    ASSERT_TRUE(frame().shown());
    EXPECT_EQ(GetActiveWindow(), form.handle()) << wine_test::className(GetActiveWindow());
    Point onLeftBar{649, 350}, onTopBar{750, 298};
    ASSERT_TRUE(barRects()[2].contains(onLeftBar))
        << "described " << wine_test::className(windowOf(form.FowForm->describedWindow())) << " main window at "
        << form.bounds().left << "," << form.bounds().top << " " << form.bounds().width << "x" << form.bounds().height;
    ASSERT_TRUE(barRects()[0].contains(onTopBar));
    EXPECT_EQ(redIn({onLeftBar.x, onLeftBar.y, 1, 1}), 1);

    for (Point p : {onLeftBar, onTopBar}) {
        EXPECT_EQ(WindowFromPoint(POINT{p.x, p.y}), beneath.handle());
        HWND fromThread = nullptr;
        std::thread([&] { fromThread = WindowFromPoint(POINT{p.x, p.y}); }).join();
        EXPECT_EQ(fromThread, beneath.handle()) << "another thread";
        EXPECT_EQ(lookedUpByAnotherProcess(p), beneath.handle()) << "another process";
    }

    pressesReceived = 0;
    clickAt(onLeftBar);
    EXPECT_EQ(pressesReceived, 1) << "the click reached the window beneath";
    EXPECT_EQ(GetActiveWindow(), form.handle()) << wine_test::className(GetActiveWindow());
    for (int i = 0; i < 4; ++i) EXPECT_NE(GetForegroundWindow(), bar(i));
    SetWindowLongPtrW(beneath.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pressedWindowsOwnProcedure));
}

// A top-level window is framed where the desktop composition draws it, where the system
// says (Windows 10 and 11 keep invisible resize borders inside the window rectangle);
// Wine does not, and the window rectangle is framed.
TEST_F(Framing, ATopLevelWindowIsFramedByItsVisibleBounds)
{
    TestWindow target("FrameTopLevel", "top-level", {300, 200, 250, 150}, targetColour,
                      nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    wine_test::pumpMessages(100);
    RECT visible;
    GetWindowRect(target.handle(), &visible);
    using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
    HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    auto get = dwm ? reinterpret_cast<GetAttribute>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")))
                   : nullptr;
    RECT composed{};
    bool answered = get && SUCCEEDED(get(target.handle(), 9 /* DWMWA_EXTENDED_FRAME_BOUNDS */, &composed, sizeof(composed)));
    if (answered) visible = composed;
    restAt(400, 300);
    ASSERT_EQ(form.FowForm->describedWindow(), handleOf(target.handle()));
    EXPECT_EQ(barRects(), barsAround(fromRECT(visible))) << (answered ? "composition bounds" : "window rectangle");
}

// The frame goes in the same step as the overlay parks, so the first tick of the next rest
// finds no frame; switching tracking on does not bring it back.
TEST_F(Framing, HiddenByAMoveAndBySwitchingOffAndNotShownBySwitchingOn)
{
    TestWindow target("FrameTarget", "target", {100, 100, 500, 400}, targetColour);
    restAt(200, 150);
    std::array<Rect, 4> shownAt = barRects();
    ASSERT_EQ(barsVisible(), 4);

    tickAt(300, 200);
    ASSERT_EQ(overlay().left, 1024);
    EXPECT_EQ(barsVisible(), 0);
    EXPECT_FALSE(frame().shown());
    for (const Rect& b : shownAt) EXPECT_EQ(redIn(b), 0) << "nothing left where it was";
    tickAt(300, 200);
    EXPECT_EQ(barsVisible(), 4) << "the next rest shows it again";

    form.Button1Click();
    EXPECT_EQ(barsVisible(), 0) << "tracking off";
    form.Button1Click();
    wine_test::pumpMessages(50);
    EXPECT_TRUE(form.FowForm->visible());
    EXPECT_EQ(barsVisible(), 0) << "tracking on again: only a refresh shows it";
}

// Under the resting pointer the ticks end early, and each reads the window's rectangle:
// a window that went, was hidden or moved loses its frame at the next tick.
TEST_F(Framing, AWindowThatGoesHidesOrMovesUnderTheRestingPointerLosesItsFrame)
{
    struct Case {
        const char* what;
        std::function<void(std::unique_ptr<TestWindow>&)> change;
    };
    const Case cases[] = {
        {"destroyed", [](std::unique_ptr<TestWindow>& w) { w.reset(); }},
        {"hidden", [](std::unique_ptr<TestWindow>& w) { ShowWindow(w->handle(), SW_HIDE); }},
        {"moved", [](std::unique_ptr<TestWindow>& w) {
             SetWindowPos(w->handle(), nullptr, 120, 110, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"resized", [](std::unique_ptr<TestWindow>& w) {
             SetWindowPos(w->handle(), nullptr, 0, 0, 450, 380, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
    };
    TestWindow behind("FrameBehind", "behind", {0, 0, 1024, 768}, Colour{0, 0, 255});
    for (const Case& c : cases) {
        auto target = std::make_unique<TestWindow>("FrameTarget", "target", Rect{100, 100, 500, 400}, targetColour);
        wine_test::pumpMessages(30);
        tickAt(150 + 10, 150);
        restAt(150, 150);
        ASSERT_EQ(barsVisible(), 4) << c.what;
        std::array<Rect, 4> shownAt = barRects();

        tickAt(150, 150);  // still resting: ends early, the frame stays
        EXPECT_FALSE(memoRewritten()) << c.what;
        EXPECT_EQ(barsVisible(), 4) << c.what << ": an early end keeps a frame that fits";

        c.change(target);
        wine_test::pumpMessages(30);
        tickAt(150, 150);
        EXPECT_EQ(barsVisible(), 0) << c.what;
        for (const Rect& b : shownAt) EXPECT_EQ(redIn(b), 0) << c.what;
    }
}

// The window hidden while the overlay, pulled in at the bottom right corner, lies under the
// pointer: the lookup finds the overlay, and the tick asks whether the window still shows.
TEST_F(Framing, AWindowHiddenBeneathTheOverlayLosesItsFrameToo)
{
    TestWindow target("FrameCorner", "corner", {600, 400, 424, 368}, targetColour);
    restAt(1000, 760);
    ASSERT_TRUE(overlay().contains({1000, 760}));
    ASSERT_EQ(barsVisible(), 4);
    ShowWindow(target.handle(), SW_HIDE);
    wine_test::pumpMessages(30);
    tickAt(1000, 760);
    EXPECT_EQ(barsVisible(), 0);
}

// At the right edge every tick redraws. The copy of the screen the face is made from never
// holds a frame pixel: the overlay covers the frame of the tick before where it stays, and
// the frame is hidden first where the overlay goes elsewhere. A bar lying under the
// pointer (kept inside the screen) is never what the lookup finds.
TEST_F(Framing, AtTheRightEdgeTheFaceHoldsNoFramePixelAndTheWindowIsStillDescribed)
{
    // Reaching past the right edge: its right bar lies just inside the screen's edge, its
    // left bar where a wider overlay goes.
    TestWindow target("FrameEdge", "edge", {874, 100, 300, 500}, targetColour);
    restAt(1022, 300);
    ASSERT_EQ(form.FowForm->describedWindow(), handleOf(target.handle()));
    std::array<Rect, 4> bars = barRects();
    EXPECT_EQ(bars[3], edges(1022, 100, 1024, 600));
    EXPECT_EQ(bars[0], edges(872, 98, 1024, 100));
    EXPECT_EQ(bars[2], edges(872, 100, 874, 600));
    ASSERT_TRUE(bars[3].contains({1022, 300}));
    ASSERT_GT(overlay().left, 874) << "the first face lies right of the left bar";
    EXPECT_EQ(redIn({1022, 100, 2, 200}), 400) << "above the overlay the bar shows";
    expectDarkenedFaceOver(target.handle());
    expectNoFramePixelInTheFace("the first face");

    for (const char* text : {"edge", "a longer text: the overlay grows to the left, over the left bar", "edge"}) {
        SetWindowTextW(target.handle(), toUnicode(text).c_str());
        tickAt(1022, 300);
        EXPECT_TRUE(memoRewritten()) << text;
        EXPECT_EQ(form.FowForm->describedWindow(), handleOf(target.handle())) << text;
        EXPECT_EQ(barsVisible(), 4) << text;
        expectNoFramePixelInTheFace(text);
        Rect o = overlay();
        for (int y = o.top; y < o.top + o.height; y += 3)
            for (int x : {872, 873, 1022, 1023})
                EXPECT_NE(form.FowForm->colourBeneath({x, y}), red) << text << " at " << x << "," << y;
    }
    SetWindowTextW(target.handle(), L"a longer text: the overlay grows to the left, over the left bar");
    tickAt(1022, 300);
    EXPECT_LT(overlay().left, 872) << "the wide face covers the left bar";
}
