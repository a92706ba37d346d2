// The window locator over real windows of other processes (tools/LocatorTarget.cpp, its
// windows made as its command line tells): which form it takes as windows of the same
// class, program and title come and go, and where its lines stand in the copied block.
#include "testing/DetailsKeyFixture.h"

#include <iterator>
#include <memory>

#include "inspector/SystemWindowQueries.h"
#include "platform/system/TopLevelWindows.h"
#include "platform/testing/HelperProcess.h"
#include "platform/ui/Application.h"

using namespace details_test;

namespace {

// LocatorTarget started with these arguments, from this file below the test program's
// folder (a renamed copy tells how the program's name is compared).
class Target : public wine_test::HelperProcess {
public:
    explicit Target(const std::wstring& arguments, const std::wstring& program = L"LocatorTarget.exe")
        : HelperProcess(program, false, arguments)
    {
    }

    // Its window of this class and title, hidden or not, once it is there.
    HWND window(const std::wstring& className, const std::wstring& title) const
    {
        struct Search {
            DWORD processId;
            const std::wstring& className;
            const std::wstring& title;
            HWND found = nullptr;
        } search{processId(), className, title};
        for (int i = 0; i < wine_test::helperWindowLooks && !search.found; ++i) {
            EnumWindows(
                [](HWND window, LPARAM data) -> BOOL {
                    auto& s = *reinterpret_cast<Search*>(data);
                    DWORD processId = 0;
                    GetWindowThreadProcessId(window, &processId);
                    wchar_t name[256] = {}, title[256] = {};
                    GetClassNameW(window, name, 256);
                    InternalGetWindowText(window, title, 256);
                    if (processId == s.processId && name == s.className && title == s.title) s.found = window;
                    return !s.found;
                },
                reinterpret_cast<LPARAM>(&search));
            if (!search.found) Sleep(25);
        }
        return search.found;
    }
};

std::wstring locatorOf(HWND window)
{
    std::optional<WindowLocator> locator = readWindowLocator(handleOf(window));
    return locator ? locator->winTitle : L"(none)";
}

// A copy of the target under another name, in a folder of its own below the test
// program's; the name to start it by.
std::wstring copyOfTarget(const std::wstring& folder, const std::wstring& name)
{
    std::wstring here = folderPartOf(programPath());
    CreateDirectoryW((here + L"locator-copies").c_str(), nullptr);
    CreateDirectoryW((here + L"locator-copies\\" + folder).c_str(), nullptr);
    std::wstring relative = L"locator-copies\\" + folder + L"\\" + name;
    CopyFileW((here + L"LocatorTarget.exe").c_str(), (here + relative).c_str(), FALSE);
    return relative;
}

}  // namespace

// One window of its class in its program, then a second process of the same program
// with a window of that class (the title is needed), then one with the same title too
// (only the handle is left). A hidden window of the class beside the first never counts.
TEST(WindowLocatorOverWindows, TakesTheFirstFormThatOnlyTheWindowMatches)
{
    Target first(L"LocatorOne 甲 shown LocatorOne 乙 hidden");
    HWND window = first.window(L"LocatorOne", L"甲");
    ASSERT_TRUE(window);
    ASSERT_TRUE(first.window(L"LocatorOne", L"乙"));
    EXPECT_EQ(locatorOf(window), L"ahk_class LocatorOne ahk_exe LocatorTarget.exe") << "the hidden one does not count";

    Target second(L"LocatorOne 丙 shown");
    ASSERT_TRUE(second.window(L"LocatorOne", L"丙"));
    EXPECT_EQ(locatorOf(window), L"甲 ahk_class LocatorOne ahk_exe LocatorTarget.exe");

    Target third(L"LocatorOne 甲 shown");
    ASSERT_TRUE(third.window(L"LocatorOne", L"甲"));
    EXPECT_EQ(locatorOf(window), L"ahk_id " + hexOf(window));
    std::optional<WindowLocator> locator = readWindowLocator(handleOf(window));
    ASSERT_TRUE(locator);
    EXPECT_EQ(locator->form, LocatorForm::handle);
}

// A title with "ahk_" in it, or a character the block's cleaning would change, cannot
// stand in a WinTitle: where the title is needed, the handle.
TEST(WindowLocatorOverWindows, ATitleThatCannotStandInAWinTitleLeavesTheHandle)
{
    Target other(L"LocatorTitle 别的 shown");
    ASSERT_TRUE(other.window(L"LocatorTitle", L"别的"));
    const std::pair<std::wstring, std::wstring> titles[] = {
        {L"\"运行 ahk_class X\"", L"运行 ahk_class X"},
        {L"AHK_EXE", L"AHK_EXE"},
        {L"a\\u001Bb", L"a\x1B" L"b"},
        {L"a\\u0009b", L"a\tb"},
        {L"a\\u202Eb", L"a\x202E" L"b"},
    };
    for (const auto& [argument, title] : titles) {
        Target target(L"LocatorTitle " + argument + L" shown");
        HWND window = target.window(L"LocatorTitle", title);
        ASSERT_TRUE(window) << title.size();
        EXPECT_EQ(locatorOf(window), L"ahk_id " + hexOf(window)) << title.size();
    }
    // A title that can stand there, checked the same way.
    Target fitting(L"LocatorTitle \"ahk 运行\" shown");
    HWND window = fitting.window(L"LocatorTitle", L"ahk 运行");
    ASSERT_TRUE(window);
    EXPECT_EQ(locatorOf(window), L"ahk 运行 ahk_class LocatorTitle ahk_exe LocatorTarget.exe");
}

// The same program under a name in another case is the same program, as for the system's
// file names: another window of the class there makes the title needed.
TEST(WindowLocatorOverWindows, TheProgramsNameCountsWithoutRegardToCase)
{
    struct Case {
        std::wstring described, other;
    };
    const Case cases[] = {
        {copyOfTarget(L"lower", L"locatortarget.exe"), copyOfTarget(L"upper", L"LOCATORTARGET.EXE")},
        {copyOfTarget(L"a", L"目标Äöπ.exe"), copyOfTarget(L"b", L"目标äÖΠ.exe")},
    };
    for (const Case& c : cases) {
        Target described(L"LocatorCase 甲 shown", c.described);
        Target other(L"LocatorCase 乙 shown", c.other);
        HWND window = described.window(L"LocatorCase", L"甲");
        ASSERT_TRUE(window);
        ASSERT_TRUE(other.window(L"LocatorCase", L"乙"));
        EXPECT_EQ(locatorOf(window), L"甲 ahk_class LocatorCase ahk_exe " + fileNamePartOf(c.described));
    }
    // A different program of the class beside it leaves form 1.
    Target described(L"LocatorCase 甲 shown", cases[0].described);
    Target different(L"LocatorCase 乙 shown", copyOfTarget(L"other", L"locatortarget2.exe"));
    ASSERT_TRUE(different.window(L"LocatorCase", L"乙"));
    EXPECT_EQ(locatorOf(described.window(L"LocatorCase", L"甲")), L"ahk_class LocatorCase ahk_exe locatortarget.exe");
}

TEST(WindowLocatorOverWindows, FileNamesCompareAsTheSystemComparesThem)
{
    const struct {
        const wchar_t *a, *b;
        bool same;
    } cases[] = {
        {L"NotePad.EXE", L"notepad.exe", true},   {L"ÄÖÜ.exe", L"äöü.exe", true},   {L"ПРОГ.exe", L"прог.exe", true},
        {L"ΣΠ.exe", L"σπ.exe", true},             {L"ß.exe", L"SS.exe", false},     {L"İ.exe", L"i.exe", false},
        {L"a.exe", L"a.ex", false},               {L"a.exe", L"a.exe ", false},     {L"", L"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(sameFileName(c.a, c.b), c.same) << std::wstring(c.a).size();
}

namespace {

class LocatorKey : public DetailsKey {};

}  // namespace

// Over a child window, the lines after 顶层窗口 name its top-level window; over the
// top-level window, they follow the handle. Nothing else moves.
TEST_F(LocatorKey, TheLinesNameTheTopLevelWindowRightAfterTheLineThatNamesIt)
{
    Target target(L"LocatorKey 键 shown LocatorKeyChild 子 child");
    HWND top = target.window(L"LocatorKey", L"键");
    ASSERT_TRUE(top);
    HWND child = nullptr;
    for (int i = 0; i < wine_test::helperWindowLooks && !(child = FindWindowExW(top, nullptr, L"LocatorKeyChild", nullptr)); ++i) Sleep(25);
    ASSERT_TRUE(child);
    wine_test::pumpMessages(200);

    restAt(180, 210);  // over the child
    std::vector<std::wstring> lines = windowLines(linesOf(pressAndRead()));
    const std::wstring overChild[] = {
        L"句柄(十六进制): " + hexOf(child),
        L"控件 ID: 0",
        L"ClassNN: LocatorKeyChild1",
        L"顶层窗口: " + hexOf(top) + L" LocatorKey \"键\"",
        L"窗口定位: ahk_class LocatorKey ahk_exe LocatorTarget.exe",
        L"定位说明: 唯一",
        L"进程: LocatorTarget.exe (PID " + number(target.processId()) + L")",
    };
    ASSERT_GE(lines.size(), std::size(overChild));
    EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.begin() + std::size(overChild)),
              std::vector<std::wstring>(std::begin(overChild), std::end(overChild)));

    restAt(280, 280);  // over the top-level window, outside its child
    lines = windowLines(linesOf(pressAndRead()));
    const std::wstring overTop[] = {
        L"句柄(十六进制): " + hexOf(top),
        L"窗口定位: ahk_class LocatorKey ahk_exe LocatorTarget.exe",
        L"定位说明: 唯一",
        L"进程: LocatorTarget.exe (PID " + number(target.processId()) + L")",
    };
    ASSERT_GE(lines.size(), std::size(overTop));
    EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.begin() + std::size(overTop)),
              std::vector<std::wstring>(std::begin(overTop), std::end(overTop)));

    // A twin of the top-level window in another process: the child's lines give the
    // top-level window's handle, never the child's.
    Target twin(L"at=400,400 LocatorKey 键 shown");
    ASSERT_TRUE(twin.window(L"LocatorKey", L"键"));
    restAt(180, 210);
    lines = windowLines(linesOf(pressAndRead()));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines.at(4), L"窗口定位: ahk_id " + hexOf(top));
    EXPECT_EQ(lines.at(5), L"定位说明: 仅当前窗口有效");
}
