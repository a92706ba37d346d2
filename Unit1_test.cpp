// The main window as the user sees it: geometry, controls, fonts, tab order, and the
// start-up sequence's date window and error handling.
#include "Unit1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "platform/ui/Application.h"
#include "platform/system/Clock.h"
#include "platform/system/HostLookup.h"
#include "platform/Owners.h"
#include "platform/Win32.h"
#include "banner/BannerSites.h"
#include "platform/testing/FailingCreation.h"
#include "platform/testing/ScriptedServer.h"
#include "platform/testing/WineTest.h"
#include "platform/system/ClockSeam.h"
#include "platform/system/HostLookupSeam.h"

using wine_test::className;
using wine_test::rectInParent;

namespace {

// What the system was asked for when the main window was created.
struct Creation {
    bool seen = false;
    std::string caption;
    Rect outer;
};
Creation mainWindowCreation;

LRESULT CALLBACK recordMainWindowCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && className(reinterpret_cast<HWND>(wParam)) == "TForm1") {
        const CREATESTRUCTW& create = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        mainWindowCreation = {true, create.lpszName ? fromUnicode(create.lpszName) : "",
                              {create.x, create.y, create.cx, create.cy}};
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// Made whole at once: no new caption, move or resize before it first shows.
TEST(MainWindow, IsCreatedWithItsFinalCaptionPlaceAndSize)
{
    mainWindowCreation = {};
    HHOOK hook = SetWindowsHookExW(WH_CBT, recordMainWindowCreation, nullptr, GetCurrentThreadId());
    TForm1 form;
    UnhookWindowsHookEx(hook);
    ASSERT_TRUE(mainWindowCreation.seen);
    EXPECT_EQ(mainWindowCreation.caption, "Trelvix");
    EXPECT_EQ(mainWindowCreation.outer, form.bounds());
}

TEST(MainWindow, HasTheFixedGeometryCaptionAndStyles)
{
    TForm1 form;
    HWND window = form.handle();
    EXPECT_EQ(className(window), "TForm1");
    EXPECT_EQ(wine_test::windowText(window), "Trelvix");
    Rect outer = form.bounds();
    EXPECT_EQ(outer.left, 261);
    EXPECT_EQ(outer.top, 191);
    EXPECT_EQ(form.clientSize(), (Size{249, 168}));
    LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);  // the user cannot resize it
    EXPECT_TRUE(GetClassLongPtrA(window, GCLP_HICON) != 0);
    // Owned by the application window, whose caption labels the taskbar entry.
    HWND owner = GetWindow(window, GW_OWNER);
    ASSERT_TRUE(owner);
    EXPECT_EQ(wine_test::windowText(owner), ui::Application::instance().title());
}

TEST(MainWindow, WindowedControlsHaveTheirPlacesClassesFontsAndTabOrder)
{
    TForm1 form;
    struct Expected {
        const char* name;
        HWND window;
        const char* windowClass;
        Rect rect;
        const char* face;
        int height;  // character height in pixels
        int charset;
    };
    const Expected controls[] = {
        {"Button1", form.Button1.handle(), "TButton", {153, 101, 93, 22}, "幼圆", 14, GB2312_CHARSET},
        {"Edit_inip", form.Edit_inip.handle(), "TEdit", {48, 101, 102, 21}, "MS Sans Serif", 11, DEFAULT_CHARSET},
        {"Memo1", form.Memo1.handle(), "TMemo", {3, 24, 243, 74}, "MS Sans Serif", 14, ANSI_CHARSET},
        {"Edit1", form.Edit1.handle(), "TEdit", {68, 2, 178, 21}, "MS Sans Serif", 11, DEFAULT_CHARSET},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(className(c.window), c.windowClass);
        EXPECT_EQ(rectInParent(c.window), c.rect);
        LOGFONTW lf = wine_test::fontOf(c.window);
        EXPECT_EQ(fromUnicode(lf.lfFaceName), c.face);
        EXPECT_EQ(lf.lfHeight, -c.height);
        EXPECT_EQ(lf.lfCharSet, c.charset);
    }
    EXPECT_EQ(wine_test::windowText(form.Button1.handle()), "开始句柄追踪");
    for (HWND edit : {form.Edit_inip.handle(), form.Memo1.handle(), form.Edit1.handle()}) {
        EXPECT_TRUE(GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_EQ(GetWindowTextLengthW(edit), 0);
    }
    LONG memo = GetWindowLongA(form.Memo1.handle(), GWL_STYLE);
    EXPECT_TRUE(memo & ES_MULTILINE);
    EXPECT_TRUE(memo & WS_VSCROLL);
    EXPECT_FALSE(memo & WS_HSCROLL);  // long lines wrap
    EXPECT_FALSE(memo & ES_READONLY);
    EXPECT_EQ(form.Memo1.inputMethod(), "中文 (简体) - 搜狗拼音输入法");

    // Tab order follows creation order: Button1, Edit_inip, Memo1, Edit1, then round again.
    HWND expectedOrder[] = {form.Edit_inip.handle(), form.Memo1.handle(), form.Edit1.handle(),
                            form.Button1.handle()};
    HWND at = form.Button1.handle();
    for (HWND next : expectedOrder) {
        at = GetNextDlgTabItem(form.handle(), at, FALSE);
        EXPECT_EQ(at, next);
    }
}

TEST(MainWindow, EditBoxesSelectTheirWholeTextWhenTheyGetTheFocus)
{
    TForm1 form;
    form.show();
    form.Edit1.setText("数量为2  类型为8664");
    SetFocus(form.Edit1.handle());
    DWORD start = 0, end = 0;
    SendMessageA(form.Edit1.handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    Text text = form.Edit1.text();
    int characters = static_cast<int>(toUnicode(text).size());
    EXPECT_EQ(end, static_cast<DWORD>(characters));  // positions count characters, not bytes
    EXPECT_GT(end, 0u);
    form.hide();
}

TEST(MainWindow, LabelsAndPictureAreDrawnInTheirBoxes)
{
    TForm1 form;
    EXPECT_EQ(form.Image1.bounds(), (Rect{0, 0, 249, 168}));
    EXPECT_EQ(form.Image1.pictureWidth(), 149);
    EXPECT_EQ(form.Image1.pictureHeight(), 149);
    EXPECT_EQ(form.Label1.bounds(), (Rect{3, 104, 42, 15}));
    EXPECT_EQ(form.Label2.bounds(), (Rect{4, 5, 60, 16}));
    EXPECT_EQ(form.Label3.bounds(), (Rect{0, 128, 248, 37}));
    EXPECT_EQ(form.Label1.caption(), "内网IP");
    EXPECT_EQ(form.Label2.caption(), "本机CPU");
    EXPECT_EQ(form.Label3.caption(), "");
    EXPECT_FALSE(form.Label1.style().transparent);
    EXPECT_TRUE(form.Label2.style().centreVertically);
    EXPECT_TRUE(form.Label3.style().transparent);
    EXPECT_EQ(form.Label3.fontColour(), (Colour{0, 0, 255}));
    EXPECT_TRUE(form.Label3.font().underline);
    EXPECT_EQ(form.Label3.font().height, 13);
    EXPECT_FALSE(form.FowTim.enabled());
    EXPECT_EQ(form.FowTim.interval(), 333u);
    EXPECT_FALSE(form.Timer_ad.enabled());
    EXPECT_EQ(form.Timer_ad.interval(), 250u);

    // On screen: the beige texture behind everything, the opaque labels white.
    form.show();
    wine_test::pumpMessages(300);
    owners::WindowDC screen(nullptr);
    auto pixelAt = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(form.handle(), &p);
        return fromColorRef(GetPixel(screen.get(), p.x, p.y));
    };
    Colour texture = pixelAt(120, 160);  // under the empty banner line
    EXPECT_GT(texture.red, 200);
    EXPECT_GT(texture.red, texture.blue + 10) << "beige has more red than blue";
    EXPECT_EQ(pixelAt(4, 105), (Colour{255, 255, 255})) << "Label1 is opaque";
    form.hide();
}

TEST(StartUp, InsideTheDateWindowTheWindowIsShortenedAndNothingIsFetched)
{
    struct Case {
        CalendarDate date;
        bool shortened;
    };
    const Case cases[] = {
        {{2013, 10, 1}, true},  {{2013, 10, 9}, true},   {{2013, 10, 10}, false},
        {{2013, 9, 5}, false},  {{2012, 10, 5}, false},  {{2014, 10, 5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" +
                     std::to_string(c.date.day));
        seams::FixedToday fixed(c.date);
        wine_test::ScriptedServer site({{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nno"}}, true, wine_test::portOf(PrimaryBannerSite));
        TForm1 form;
        int fullHeight = form.bounds().height;
        form.FormCreate();
        EXPECT_EQ(form.bounds().height, c.shortened ? 155 : fullHeight);
        wine_test::pumpMessages(100);
        EXPECT_EQ(site.connections(), c.shortened ? 0 : 1);
    }
}

TEST(StartUp, FillsTheThreeReadOuts)
{
    seams::FixedToday fixed({2013, 10, 9});  // only the first four steps
    TForm1 form;
    form.FormCreate();
    EXPECT_TRUE(std::regex_match(form.Edit_inip.text(), std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << form.Edit_inip.text();
    EXPECT_TRUE(std::regex_match(form.Edit1.text(), std::regex("数量为\\d+  类型为\\d+")))
        << form.Edit1.text();
    Text memo = form.Memo1.text();
    EXPECT_EQ(memo.find("%的内存正在使用\r\n"), memo.find_first_not_of("0123456789"));
    EXPECT_EQ(std::count(memo.begin(), memo.end(), '\n'), 5);
    EXPECT_NE(memo.back(), '\n');
}

TEST(StartUp, AFailingAddressStepShowsTheBoxAndLeavesTheLaterReadOutsEmpty)
{
    seams::FixedToday fixed({2013, 10, 9});
    seams::LocalHostNameOverride unknownHost("no-such-host.invalid");
    TForm1 form;
    wine_test::MessageBoxWatcher watcher(ui::Application::instance().title());
    ui::HandlerKey startingUp;
    ui::Application::instance().guard([&] { form.FormCreate(); }, &startingUp);
    ASSERT_TRUE(watcher.finish());
    EXPECT_EQ(watcher.text(), "Socket Error # 11001\r\nHost not found.");
    EXPECT_EQ(form.Edit_inip.text(), "");
    EXPECT_EQ(form.Edit1.text(), "");
    EXPECT_EQ(form.Memo1.text(), "");
    EXPECT_NE(form.bounds().height, 155) << "the sequence ended before the date window";
}

// The overlay cannot be made (the system refuses the window): the click shows the error
// box and tracking stays off, so no later tick reaches for the missing overlay. The ticks
// run for real here; a timer left on would tick within the wait below.
TEST(TrackingSwitch, AnOverlayThatCannotBeMadeShowsTheBoxAndLeavesTrackingOff)
{
    TForm1 form;
    form.show();
    wine_test::pumpMessages(50);
    {
        wine_test::FailNextWindowCreation refusing;
        wine_test::MessageBoxWatcher watcher(ui::Application::instance().title());
        form.Button1.click();  // as a press of the button does, through the handler boundary
        ASSERT_TRUE(refusing.refused());
        wine_test::pumpMessages(800);  // more than two periods of the inspector timer
        ASSERT_TRUE(watcher.finish());
        EXPECT_EQ(watcher.text(), "Out of system resources.");
    }
    EXPECT_FALSE(form.FowTim.enabled());
    EXPECT_FALSE(form.FowForm);
    EXPECT_EQ(form.Button1.caption(), "开始句柄追踪");
    EXPECT_FALSE(form.HotKey_copy.registered());

    // The next press, with the system willing, switches tracking on as usual.
    form.Button1.click();
    ASSERT_TRUE(form.FowForm);
    EXPECT_TRUE(form.FowTim.enabled());
    EXPECT_TRUE(form.FowForm->visible());
    EXPECT_EQ(form.Button1.caption(), "停止句柄追踪");
    wine_test::pumpMessages(400);  // a real tick with the overlay there
    form.Button1.click();
    EXPECT_FALSE(form.FowTim.enabled());
}
