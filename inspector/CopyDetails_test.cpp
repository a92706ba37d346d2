// The details key end to end under Wine: tracking on the real main window, the real
// pointer over windows of another process and of this one, Ctrl+Alt+Shift+Insert as real
// key input, the real clipboard read back in both formats.
#include "testing/DetailsKeyFixture.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/ui/Application.h"
#include "platform/testing/HelperProcess.h"

using namespace details_test;

namespace {

// The details target as another process, its popup and child found; with noAccess
// nobody may open it, not even to ask its path.
class OtherProcess : public wine_test::HelperProcess {
public:
    explicit OtherProcess(bool noAccess) : HelperProcess(L"DetailsTarget.exe", noAccess)
    {
        for (int i = 0; i < wine_test::helperWindowLooks && !child; ++i) {  // the child comes right after its popup
            popup = FindWindowW(L"DetailsTarget", nullptr);
            child = popup ? FindWindowExW(popup, nullptr, L"DetailsChild", nullptr) : nullptr;
            if (!child) Sleep(25);
        }
        wine_test::pumpMessages(200);  // let it paint
    }

    HWND popup = nullptr;
    HWND child = nullptr;
};

}  // namespace

TEST_F(DetailsKey, GivesTheProcessThreadPlaceAndStylesOfAChildOfAnotherProgram)
{
    OtherProcess target(false);
    ASSERT_TRUE(target.child);
    restAt(400, 280);  // over the child
    std::vector<std::wstring> shown = overlayLines();
    ASSERT_EQ(shown.at(0), L"句柄: " + handleText(target.child));

    std::wstring block = pressAndRead();
    std::vector<std::wstring> lines = linesOf(block);
    ASSERT_GT(lines.size(), shown.size());
    EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(shown.size())),
              shown)
        << "the overlay's lines first";
    const std::wstring details[] = {
        L"句柄(十六进制): " + hexOf(target.child),
        L"控件 ID: 0",
        L"ClassNN: DetailsChild1",
        L"顶层窗口: " + hexOf(target.popup) + L" DetailsTarget \"目标\"",
        L"窗口定位: ahk_class DetailsTarget ahk_exe DetailsTarget.exe",
        L"定位说明: 唯一",
        L"进程: DetailsTarget.exe (PID " + number(target.processId()) + L")",
        L"路径: " + target.path,
        L"线程: " + number(target.threadId()),
        L"窗口矩形: (320,230)-(520,330) 200×100",
        L"客户区: 196×96",
        L"样式: 0x54000004 WS_CHILD|WS_VISIBLE|WS_CLIPSIBLINGS +0x00000004",
        L"扩展样式: 0x00000200 WS_EX_CLIENTEDGE",
    };
    EXPECT_EQ(windowLines(lines), std::vector<std::wstring>(std::begin(details), std::end(details)));
    // The client area starts inside the 2-pixel client edge.
    EXPECT_EQ(lineOf(lines, L"鼠标: "), L"鼠标: 屏幕 (400,280) 窗口 (80,50) 客户区 (78,48)");
    EXPECT_EQ(clipboardBytes(), fromUnicode(block)) << "the bytes are the block's 936 form";
}

TEST_F(DetailsKey, NamesThePopupStylesAndSaysWhenTheSystemRefusesThePath)
{
    OtherProcess target(true);  // nobody may open it
    ASSERT_TRUE(target.popup);
    restAt(310, 210);  // over the popup, outside its child
    std::vector<std::wstring> lines = linesOf(pressAndRead());
    const std::wstring details[] = {
        L"句柄(十六进制): " + hexOf(target.popup),
        L"窗口定位: ahk_class DetailsTarget ahk_exe DetailsTarget.exe",
        L"定位说明: 唯一",
        L"进程: DetailsTarget.exe (PID " + number(target.processId()) + L")",
        L"路径: (拒绝访问)",
        L"线程: " + number(target.threadId()),
        L"窗口矩形: (300,200)-(555,394) 255×194",
        L"客户区: 255×194",
        L"样式: 0x94000000 WS_POPUP|WS_VISIBLE|WS_CLIPSIBLINGS",
        L"扩展样式: 0x00000080 WS_EX_TOOLWINDOW",
    };
    EXPECT_EQ(windowLines(lines), std::vector<std::wstring>(std::begin(details), std::end(details)))
        << "a top-level window has no control lines";
}

TEST_F(DetailsKey, AWindowOfThisProgramAndOneThatHasGoneSinceTheRefresh)
{
    {
        wine_test::TestThreadDpiContext unaware(DPI_AWARENESS_CONTEXT_UNAWARE);
        wine_test::TestWindow own("DetailsOwn", "自己的窗口", {100, 100, 150, 120});
        restAt(150, 150);
        std::vector<std::wstring> lines = linesOf(pressAndRead());
        std::vector<std::wstring> details = {
            L"句柄(十六进制): " + hexOf(own.handle()),
            L"窗口定位: ahk_class DetailsOwn ahk_exe " + fileNamePartOf(programPath()),
            L"定位说明: 唯一",
            L"进程: " + fileNamePartOf(programPath()) + L" (PID " + number(GetCurrentProcessId()) + L")",
            L"路径: " + programPath(),
            L"线程: " + number(GetCurrentThreadId()),
            L"窗口矩形: (100,100)-(250,220) 150×120",
            L"客户区: 150×120",
            L"样式: 0x94000000 WS_POPUP|WS_VISIBLE|WS_CLIPSIBLINGS",
            L"扩展样式: 0x00000000",
        };
        if (wine_test::threadDpiContextsAvailable()) details.push_back(L"DPI 感知: 不感知");
        EXPECT_EQ(windowLines(lines, true), details);
    }
    // The window went after the refresh that described it: the lines, and that it went.
    std::vector<std::wstring> shown = overlayLines();
    ASSERT_FALSE(shown.empty());
    shown.push_back(L"(窗口已关闭)");
    EXPECT_EQ(linesOf(pressAndRead()), shown);
}

// A child of a dialog owned by another window: its top-level window is the dialog, the
// root of its parent chain, not the window that owns the dialog.
TEST_F(DetailsKey, TheTopLevelWindowOfAChildInAnOwnedDialogIsTheDialog)
{
    wine_test::TestWindow owner("DetailsOwner", "主窗口", {40, 40, 400, 300});
    wine_test::TestWindow dialog("DetailsDialog", "对话框", {100, 100, 220, 160}, colours::white,
                                 owner.handle(), WS_POPUP | WS_VISIBLE);
    wine_test::TestWindow child("DetailsDialogChild", "", {20, 20, 120, 80}, colours::white, dialog.handle());
    ASSERT_EQ(GetWindow(dialog.handle(), GW_OWNER), owner.handle());
    restAt(170, 150);  // over the child
    std::vector<std::wstring> lines = linesOf(pressAndRead());
    EXPECT_EQ(lineOf(lines, L"句柄(十六进制): "), L"句柄(十六进制): " + hexOf(child.handle()));
    EXPECT_EQ(lineOf(lines, L"顶层窗口: "), L"顶层窗口: " + hexOf(dialog.handle()) + L" DetailsDialog \"对话框\"");
}

// Each awareness a window can have, by its word. Per-monitor v2 where the system gives a
// thread v2: Wine 8 refuses it; Wine 10 takes it, but keeps of a window made under it only
// that it is per-monitor, and reads it as v1.
TEST_F(DetailsKey, NamesTheAwarenessTheWindowWasMadeWith)
{
    if (!wine_test::threadDpiContextsAvailable()) GTEST_SKIP() << "this system has no per-thread awareness";
    const wchar_t* v2Reads = wine_test::wineMajorVersion() >= 10 ? L"DPI 感知: 每监视器" : L"DPI 感知: 每监视器 v2";
    const std::pair<DPI_AWARENESS_CONTEXT, const wchar_t*> cases[] = {
        {DPI_AWARENESS_CONTEXT_UNAWARE, L"DPI 感知: 不感知"},
        {DPI_AWARENESS_CONTEXT_SYSTEM_AWARE, L"DPI 感知: 系统"},
        {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, L"DPI 感知: 每监视器"},
        {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, v2Reads},
    };
    int x = 50;
    int v2Windows = 0;
    for (const auto& [context, line] : cases) {
        std::unique_ptr<wine_test::TestWindow> window;
        {
            wine_test::TestThreadDpiContext made(context);
            if (!made.taken()) continue;
            v2Windows += context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2;
            window = std::make_unique<wine_test::TestWindow>("DetailsAware", "", Rect{x, 100, 100, 100});
        }
        restAt(x + 50, 150);
        EXPECT_EQ(lineOf(linesOf(pressAndRead()), L"DPI 感知: "), line);
        x += 150;
    }
    if (wine_test::wineMajorVersion() >= 10) {
        EXPECT_EQ(v2Windows, 1) << "Wine 10 gives a thread per-monitor v2";
    }
}

// The window's thread is blocked: the overlay says it gives no answer, and the details
// come all the same, none of the window system's questions going through that thread;
// the accessibility questions, which do, give no answer when their time is up.
TEST_F(DetailsKey, AWindowWhoseThreadIsHungGivesItsDetailsAllTheSame)
{
    owners::KernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<HWND> window{nullptr};
    std::atomic<DWORD> threadId{0};
    std::thread owner([&] {
        wine_test::TestWindow hung("DetailsHung", "无响应", {100, 100, 200, 150});
        threadId = GetCurrentThreadId();
        window = hung.handle();
        WaitForSingleObject(release.get(), 30000);  // blocked: no message handled meanwhile
    });
    while (!window) Sleep(5);
    restAt(150, 150);
    auto pressed = std::chrono::steady_clock::now();
    std::vector<std::wstring> lines = linesOf(pressAndRead());
    auto waitedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - pressed).count();
    SetEvent(release.get());
    owner.join();

    std::size_t first = overlayLines().size();
    ASSERT_GE(lines.size(), first + 10);
    EXPECT_EQ(lines.at(first - 1), L"字符: (窗口无响应)");
    EXPECT_EQ(lines.at(first), L"句柄(十六进制): " + hexOf(window));
    EXPECT_EQ(lines.at(first + 1), L"窗口定位: ahk_class DetailsHung ahk_exe " + fileNamePartOf(programPath()));
    EXPECT_EQ(lines.at(first + 5), L"线程: " + number(threadId));
    EXPECT_EQ(lines.at(first + 6), L"窗口矩形: (100,100)-(300,250) 200×150");
    EXPECT_EQ(beforeAutomation(lines).back(), L"可访问元素: (无响应)");
    EXPECT_EQ(automationLinesOf(lines), std::vector<std::wstring>{L"UIA 元素: (无响应)"});
    // The accessibility questions get 500 ms: the block waits them out, and no longer.
    EXPECT_GE(waitedMs, 450);
    EXPECT_LT(waitedMs, 1000);
}

TEST_F(DetailsKey, WithNothingShownNothingIsCopiedAndTrackingOffReleasesTheKey)
{
    EXPECT_EQ(pressAndRead(500), L"(untouched)") << "no face drawn yet";
    form.Button1Click();  // off
    EXPECT_EQ(pressAndRead(500), L"(untouched)") << "tracking off";
    HWND main = form.handle();
    EXPECT_TRUE(RegisterHotKey(main, 9, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_INSERT)) << "released";
    UnregisterHotKey(main, 9);
    form.Button1Click();  // on again for the fixture to switch off
}
