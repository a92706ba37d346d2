// The details key over a program of known layout in another process (tools/
// ElementsTarget.cpp): the identity of its controls, the pointer, the colours under it,
// the elements of a control that draws its buttons and list itself, and the same program
// hung. The real keys and the real clipboard, as in the other details tests.
#include "testing/DetailsKeyFixture.h"

#include <oleacc.h>

#include <tlhelp32.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/ui/Application.h"
#include "platform/ui/BoundedWorkerSeam.h"
#include "platform/testing/HelperProcess.h"
#include "platform/system/UiAutomation.h"

using namespace details_test;

namespace {

class ElementsTarget : public wine_test::HelperProcess {
public:
    ElementsTarget() : HelperProcess(L"ElementsTarget.exe")
    {
        for (int i = 0; i < wine_test::helperWindowLooks && !canvas; ++i) {  // the canvas is its top window's last child
            top = FindWindowW(L"ElementsTarget", nullptr);
            canvas = top ? FindWindowExW(top, nullptr, L"ElementsCanvas", nullptr) : nullptr;
            if (!canvas) Sleep(25);
        }
        wine_test::pumpMessages(300);  // let it paint
    }
    // Its thread stops handling messages, for a minute.
    void hang() const { PostMessageW(top, WM_APP, 0, 0); }

    HWND top = nullptr;
    HWND canvas = nullptr;
};

class ElementsKey : public DetailsKey {
protected:
    // The block's lines of the window under a resting pointer; its bytes must be the
    // block's code page 936 form.
    std::vector<std::wstring> restAndPress(int x, int y)
    {
        restAt(x, y);
        std::wstring block = pressAndRead();
        EXPECT_EQ(clipboardBytes(), fromUnicode(block)) << "at " << x << "," << y;
        return linesOf(block);
    }
    ElementsTarget target;
};

std::wstring topLevelLine(HWND top) { return L"顶层窗口: " + hexOf(top) + L" ElementsTarget \"元素  目标\""; }

}  // namespace

// Three Edit controls, one inside a panel, and a hidden and a visible button between them:
// each counted among its class in the order the system lists the top window's descendants.
TEST_F(ElementsKey, ChildWindowsGiveTheirControlIdClassNNAndTopLevelWindow)
{
    ASSERT_TRUE(target.canvas);
    struct Case {
        Point at;
        std::wstring id, classNN;
    };
    const Case cases[] = {
        {{120, 120}, L"101", L"Edit1"},
        {{120, 150}, L"102", L"Edit2"},
        {{125, 185}, L"103", L"Edit3"},
        {{250, 120}, L"202", L"Button2"},  // the hidden button is Button1
        {{450, 300}, L"501", L"ElementsCanvas1"},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> lines = windowLines(restAndPress(c.at.x, c.at.y));
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(std::vector<std::wstring>(lines.begin() + 1, lines.begin() + 4),
                  (std::vector<std::wstring>{L"控件 ID: " + c.id, L"ClassNN: " + c.classNN, topLevelLine(target.top)}))
            << c.classNN;
    }
    // The top-level window itself has none of the three.
    std::vector<std::wstring> lines = windowLines(restAndPress(400, 115));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.at(0), L"句柄(十六进制): " + hexOf(target.top));
    EXPECT_TRUE(startsWith(lines.at(1), L"窗口定位: ")) << lines.at(1);
    EXPECT_TRUE(startsWith(lines.at(3), L"进程: ")) << lines.at(3);
}

// The colour is the screen's beneath the overlay: where the overlay is pulled in over the
// pointer (the bottom-right corner), not the darkened face the overlay shows there.
TEST_F(ElementsKey, TheColourIsTheScreensBeneathTheOverlay)
{
    const Colour cornerColour{200, 150, 100};
    const std::wstring cornerLine = L"颜色: #C89664 RGB(200,150,100) BGR 6496C8";
    EXPECT_EQ(lineOf(restAndPress(350, 160), L"颜色: "), L"颜色: #0C2238 RGB(12,34,56) BGR 38220C");

    Size screen = screenSize();
    Point corner{screen.width - 6, screen.height - 6};
    restAt(corner.x, corner.y);
    ASSERT_TRUE(overlay().contains(corner)) << "the overlay covers the pointer";
    EXPECT_NE(wine_test::screenPixels({corner.x, corner.y, 1, 1}).at(0), cornerColour)
        << "the screen shows the overlay's face there";
    EXPECT_EQ(lineOf(linesOf(pressAndRead()), L"颜色: "), cornerLine);
}

// Pulled in at the right edge beside the pointer, the overlay is drawn again at every
// tick over its own face; the pointer then moves onto it and the key is pressed before
// the next tick: still the screen as it was before the overlay came.
TEST_F(ElementsKey, TheColourBeneathAnOverlayRedrawnOverItself)
{
    Size screen = screenSize();
    restAt(screen.width - 6, screen.height - 68);
    tickAt(screen.width - 6, screen.height - 68);  // redrawn where it shows
    Point onTheOverlay{screen.width - 14, screen.height - 28};  // over the corner square too
    ASSERT_TRUE(overlay().contains(onTheOverlay));
    wine_test::movePointer(onTheOverlay.x, onTheOverlay.y);
    EXPECT_EQ(lineOf(linesOf(pressAndRead()), L"颜色: "), L"颜色: #C89664 RGB(200,150,100) BGR 6496C8");
}

// The canvas draws three buttons and a list with no window of their own and answers for
// them itself: each resting place gives the deepest element there, in the system's words.
TEST_F(ElementsKey, SelfDrawnElementsGiveTheirRoleNameValueStateAndPlace)
{
    ASSERT_TRUE(target.canvas);
    const std::wstring pushButton = roleText(ROLE_SYSTEM_PUSHBUTTON);
    const std::wstring longValue = std::wstring(150, L'值') + std::wstring(106, L'v') + L"...";
    struct Case {
        Point at;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {{130, 240}, {L"可访问元素: " + pushButton + L" \"确定\"", L"元素矩形: (120,230)-(200,254) 80×24"}},
        {{220, 240},
         {L"可访问元素: " + pushButton + L" \"取消\"",
          L"元素状态: " + stateText(STATE_SYSTEM_UNAVAILABLE) + L", " + stateText(STATE_SYSTEM_FOCUSABLE),
          L"元素矩形: (210,230)-(290,254) 80×24"}},
        // A role given as a text; a name with a line break.
        {{310, 240}, {L"可访问元素: 自绘按钮 \"帮助  文档\"", L"元素矩形: (300,230)-(380,254) 80×24"}},
        // Inside the list, an object of its own: its items.
        {{130, 285},
         {L"可访问元素: " + roleText(ROLE_SYSTEM_LISTITEM) + L" \"第一项\"",
          L"元素状态: " + stateText(STATE_SYSTEM_SELECTED) + L", " + stateText(STATE_SYSTEM_FOCUSED),
          L"元素矩形: (125,275)-(315,295) 190×20"}},
        // A role the system has no word for: its number; a value cut at 256 characters.
        {{130, 310},
         {L"可访问元素: 30583 \"第二项\"", L"元素值: " + longValue, L"元素矩形: (125,300)-(315,320) 190×20"}},
        {{130, 350}, {L"可访问元素: " + roleText(ROLE_SYSTEM_LIST) + L" \"列表\"", L"元素矩形: (120,270)-(320,390) 200×120"}},
        // The canvas itself, which cannot say where it is.
        {{450, 300}, {L"可访问元素: " + roleText(ROLE_SYSTEM_CLIENT) + L" \"\""}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::wstring> lines = restAndPress(c.at.x, c.at.y);
        EXPECT_EQ(beforeAutomation(linesFrom(lines, L"可访问元素: ")), c.lines) << c.at.x << "," << c.at.y;
        // Wine 8's flat client finds no element in a window that serves none; Wine 10 bridges
        // the accessible elements, as Windows does (its lines are the automation tests').
        if (automationClient() == AutomationClient::flatFunctions) {
            EXPECT_EQ(automationLinesOf(lines), std::vector<std::wstring>{L"UIA 元素: (无)"}) << c.at.x << "," << c.at.y;
        }
    }
}

// An Edit control has no elements of its own: the block says what the system's own proxy
// says, as the system's point question (a way of asking other than the program's) gives it.
TEST_F(ElementsKey, APlainWindowGivesWhatTheSystemGivesForIt)
{
    std::vector<std::wstring> lines = beforeAutomation(linesFrom(restAndPress(120, 120), L"可访问元素: "));
    owners::ComPtr<IAccessible> object;
    VARIANT child;
    VariantInit(&child);
    ASSERT_EQ(AccessibleObjectFromPoint({120, 120}, object.out(), &child), S_OK);
    VARIANT role;
    VariantInit(&role);
    BSTR name = nullptr, value = nullptr;
    object->get_accRole(child, &role);
    object->get_accName(child, &name);
    object->get_accValue(child, &value);
    long left = 0, top = 0, width = 0, height = 0;
    bool placed = object->accLocation(&left, &top, &width, &height, child) == S_OK;
    object.reset();

    std::vector<std::wstring> expected{L"可访问元素: " + roleText(static_cast<DWORD>(role.lVal)) + L" \"" +
                                       std::wstring(name ? name : L"") + L"\""};
    if (value && *value) expected.push_back(L"元素值: " + std::wstring(value));
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    if (placed) {
        EXPECT_EQ(lines.back(), L"元素矩形: (" + number(left) + L"," + number(top) + L")-(" + number(left + width) +
                                    L"," + number(top + height) + L") " + number(width) + L"×" + number(height));
    }
    SysFreeString(name);
    SysFreeString(value);
}

// The program hangs after the overlay shows. A press waits for its question; a second
// press meanwhile, over the same program and still within the first one's time, waits for
// that same question: when the first press's time is up the second copies, saying there
// is no answer, and the first copies nothing. The main window handles posted input all
// the while. Later presses, with the question still stuck in the hung program, copy at
// once and start no thread.
TEST_F(ElementsKey, AHungProgramHoldsNeitherTheBlockNorTheWindow)
{
    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point start) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };
    auto copied = [] { return clipboardBytes() != clipboardBeforeTheKey; };
    restAt(130, 240);
    target.hang();
    wine_test::pumpMessages(100);

    auto first = Clock::now();
    wine_test::putOnClipboard(clipboardBeforeTheKey);
    wine_test::pressCombination({VK_CONTROL, VK_MENU, VK_SHIFT}, VK_INSERT);
    ASSERT_TRUE(wine_test::pumpUntil([this] { return form.Details_copy.busy(); }, 1000));
    EXPECT_FALSE(copied()) << "the first press waits for its answer";
    wine_test::pressCombination({VK_CONTROL, VK_MENU, VK_SHIFT}, VK_INSERT);
    wine_test::pumpMessages(50);
    EXPECT_FALSE(copied()) << "the second press waits for the same question";

    // Still within the first press's time: a click posted to the tracking button takes
    // effect at once.
    auto clicked = Clock::now();
    PostMessageW(form.Button1.handle(), BM_CLICK, 0, 0);
    wine_test::pumpUntil([this] { return !form.FowTim.enabled(); }, 2000);
    EXPECT_LT(msSince(clicked), 250) << "the click waited for the question";
    EXPECT_LT(msSince(first), 500) << "the click came after the first press's time";

    wine_test::pumpUntil(copied, 3000);
    EXPECT_GE(msSince(first), 450) << "the second press did not wait for the first one's question";
    EXPECT_LT(msSince(first), 750) << "the second press waited longer than the first one's time";
    std::vector<std::wstring> lines = linesOf(clipboardUnicode());
    EXPECT_EQ(beforeAutomation(lines).back(), L"可访问元素: (无响应)");
    EXPECT_EQ(automationLinesOf(lines), std::vector<std::wstring>{L"UIA 元素: (无响应)"});
    EXPECT_EQ(lineOf(lines, L"句柄(十六进制): "), L"句柄(十六进制): " + hexOf(target.canvas))
        << "the window system's lines come all the same";
    wine_test::putOnClipboard(clipboardBeforeTheKey);
    wine_test::pumpUntil([&] { return msSince(first) > 1000; }, 3000);
    EXPECT_FALSE(copied()) << "the first press copied over the second's block";

    // The question still waits on the hung program: the next press answers at once, and
    // no further question is started.
    ASSERT_TRUE(form.Details_copy.busy());
    int workers = seams::questionWorkersRunning();
    form.Button1Click();  // tracking on again
    restAt(130, 240);
    auto again = Clock::now();
    std::wstring block = pressAndRead(3000);
    EXPECT_LT(msSince(again), 250) << "a later press waited";
    EXPECT_EQ(beforeAutomation(linesOf(block)).back(), L"可访问元素: (无响应)");
    EXPECT_EQ(automationLinesOf(linesOf(block)), std::vector<std::wstring>{L"UIA 元素: (无响应)"});
    EXPECT_EQ(seams::questionWorkersRunning(), workers) << "a thread was started for a stuck program";
}

// A press over a window that has gone since the overlay described it is the latest press
// all the same: the press before it, still waiting on the hung program, copies nothing.
TEST_F(ElementsKey, APressOverAGoneWindowIsTheLatestPress)
{
    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point start) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };
    auto copied = [] { return clipboardBytes() != clipboardBeforeTheKey; };
    auto gone = std::make_unique<wine_test::TestWindow>("DetailsGoneSoon", "将关闭", Rect{800, 500, 120, 100});
    HWND goneHandle = gone->handle();
    restAt(130, 240);
    target.hang();
    wine_test::pumpMessages(100);

    auto first = Clock::now();
    wine_test::putOnClipboard(clipboardBeforeTheKey);
    wine_test::pressCombination({VK_CONTROL, VK_MENU, VK_SHIFT}, VK_INSERT);
    ASSERT_TRUE(wine_test::pumpUntil([this] { return form.Details_copy.busy(); }, 1000));
    restAt(860, 550);
    ASSERT_FALSE(overlayLines().empty());
    ASSERT_EQ(overlayLines().at(0), L"句柄: " + handleText(goneHandle));
    gone.reset();
    wine_test::pressCombination({VK_CONTROL, VK_MENU, VK_SHIFT}, VK_INSERT);
    wine_test::pumpUntil(copied, 3000);
    ASSERT_LT(msSince(first), 450) << "too slow to press again within the first press's time";
    std::vector<std::wstring> lines = linesOf(clipboardUnicode());
    EXPECT_EQ(lines.back(), L"(窗口已关闭)") << "the press over the gone window copies its block";

    wine_test::putOnClipboard(clipboardBeforeTheKey);
    wine_test::pumpUntil([&] { return msSince(first) > 1000; }, 3000);
    EXPECT_FALSE(copied()) << "the first press copied after the press over the gone window";
}

// Other programs post the worker window's own messages, with every ticket, right after a
// press and before the element answers (300 ms late): the block still names the element.
TEST_F(ElementsKey, MessagesPostedToTheWorkerWindowChangeNothing)
{
    PostMessageW(target.canvas, WM_APP + 1, 0, 0);  // it answers slowly from now on
    restAt(220, 240);
    const std::wstring named = L"可访问元素: " + roleText(ROLE_SYSTEM_PUSHBUTTON) + L" \"取消\"";
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(wine_test::pumpUntil([this] { return !form.Details_copy.busy(); }, 2000)) << round;
        wine_test::putOnClipboard(clipboardBeforeTheKey);
        wine_test::pressCombination({VK_CONTROL, VK_MENU, VK_SHIFT}, VK_INSERT);
        ASSERT_TRUE(wine_test::pumpUntil([this] { return form.Details_copy.busy(); }, 1000)) << round;
        std::thread forger([] {
            HWND worker = FindWindowExW(HWND_MESSAGE, nullptr, L"TBoundedWorkerWindow", nullptr);
            for (WPARAM ticket = 1; ticket <= 64; ++ticket) PostMessageW(worker, WM_APP, ticket, 1);
            for (WPARAM ticket = 1; ticket <= 64; ++ticket) PostMessageW(worker, WM_TIMER, ticket, 0);
        });
        forger.join();
        wine_test::pumpMessages(50);
        EXPECT_EQ(clipboardBytes(), clipboardBeforeTheKey) << "a forged message settled the press, round " << round;
        wine_test::pumpUntil([] { return clipboardBytes() != clipboardBeforeTheKey; }, 3000);
        EXPECT_EQ(lineOf(linesOf(clipboardUnicode()), L"可访问元素: "), named) << "round " << round;
    }
}

namespace {

// HungWindow.exe as another process, its never answering window visible at (x, y).
class HungProgram {
public:
    HungProgram(int x, int y) : title_("at " + std::to_string(x) + " " + std::to_string(y))
    {
        std::wstring commandLine = L"\"" + folderPartOf(programPath()) + L"HungWindow.exe\" " + toUnicode(title_);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &started))
            return;
        CloseHandle(started.hThread);
        process_ = owners::KernelHandle(started.hProcess);
        for (int i = 0; i < wine_test::helperWindowLooks && !window; ++i) {
            window = FindWindowW(L"Static", toUnicode(title_).c_str());
            if (!window) Sleep(25);
        }
    }
    ~HungProgram() { end(); }
    void end()
    {
        if (!process_) return;
        TerminateProcess(process_.get(), 0);
        WaitForSingleObject(process_.get(), 5000);
        process_ = owners::KernelHandle();
    }

    HWND window = nullptr;

private:
    std::string title_;
    owners::KernelHandle process_;
};

// The threads of this process, from a snapshot of the system's.
int threadsOfThisProcess()
{
    owners::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    return count;
}

}  // namespace

// A program whose element server hangs has a question stuck: a press over another program
// (self-drawn) still asks it, and names its element; a press over the hung one again
// says at once that it does not answer.
TEST_F(ElementsKey, AHungProgramLeavesTheOthersAsked)
{
    HungProgram hung(600, 100);
    ASSERT_TRUE(hung.window);
    restAt(660, 140);
    EXPECT_EQ(beforeAutomation(linesOf(pressAndRead())).back(), L"可访问元素: (无响应)");
    ASSERT_TRUE(form.Details_copy.busy()) << "the question is stuck";

    restAt(130, 240);
    EXPECT_EQ(lineOf(linesOf(pressAndRead()), L"可访问元素: "),
              L"可访问元素: " + roleText(ROLE_SYSTEM_PUSHBUTTON) + L" \"确定\"");
    restAt(660, 140);
    wine_test::pumpMessages(200);  // the other program's question has returned
    int workers = seams::questionWorkersRunning();
    EXPECT_EQ(beforeAutomation(linesOf(pressAndRead())).back(), L"可访问元素: (无响应)");
    EXPECT_EQ(seams::questionWorkersRunning(), workers) << "it was asked again";
}

// Five hung programs: four questions get stuck, the fifth program is not asked, and
// presses over all five start no more threads; one hung program ended frees its place.
TEST_F(ElementsKey, StuckQuestionsTakeAtMostFourPlaces)
{
    std::vector<std::unique_ptr<HungProgram>> hung;
    for (int i = 0; i < 5; ++i) {
        hung.push_back(std::make_unique<HungProgram>(600, 100 + 100 * i));
        ASSERT_TRUE(hung.back()->window) << i;
    }
    auto over = [&](int i) { restAt(660, 140 + 100 * i); };
    for (int i = 0; i < 4; ++i) {
        over(i);
        EXPECT_EQ(beforeAutomation(linesOf(pressAndRead())).back(), L"可访问元素: (无响应)") << i;
    }
    over(4);
    EXPECT_EQ(seams::questionWorkersRunning(), 4);
    std::vector<std::wstring> unasked = linesOf(pressAndRead());
    EXPECT_EQ(beforeAutomation(unasked).back(), L"可访问元素: (未询问)");
    EXPECT_EQ(automationLinesOf(unasked), std::vector<std::wstring>{L"UIA 元素: (未询问)"});
    EXPECT_EQ(seams::questionWorkersRunning(), 4) << "the fifth program was asked";

    wine_test::pumpMessages(200);  // the window system's workers of the presses have returned
    int threadsBefore = threadsOfThisProcess();
    for (int press = 0; press < 20; ++press) {
        if (press % 4 == 0) over(press / 4);
        EXPECT_EQ(beforeAutomation(linesOf(pressAndRead())).back(), press / 4 < 4 ? L"可访问元素: (无响应)" : L"可访问元素: (未询问)")
            << press;
        EXPECT_LE(seams::questionWorkersRunning(), 4) << press;
    }
    wine_test::pumpMessages(200);
    EXPECT_LE(std::abs(threadsOfThisProcess() - threadsBefore), 4) << "before: " << threadsBefore;

    hung.front()->end();
    restAt(130, 240);
    EXPECT_EQ(lineOf(linesOf(pressAndRead()), L"可访问元素: "),
              L"可访问元素: " + roleText(ROLE_SYSTEM_PUSHBUTTON) + L" \"确定\"")
        << "the ended program's place is still taken";
}
