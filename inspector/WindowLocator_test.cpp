#include "WindowLocator.h"

#include "WindowDetails.h"

#include <gtest/gtest.h>

namespace {

// File names compared without regard to ASCII case: the system's own comparison is the
// platform's and is tested there, against the system.
bool asciiSameFileName(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Subtracting 32 maps only a–z onto A–Z, so other units, including non-ASCII ones, must be
        // equal as they are.
        wchar_t x = a[i] >= L'a' && a[i] <= L'z' ? wchar_t(a[i] - 32) : a[i];
        wchar_t y = b[i] >= L'a' && b[i] <= L'z' ? wchar_t(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

// The shared described window; its handle appears in form 3 as "0x0001009A".
const LocatorWindow notepad{0x1009A, L"Notepad", L"a.txt - 记事本", L"notepad.exe"};

struct Case {
    const char* what;
    LocatorWindow described;
    bool processListed;
    std::vector<LocatorWindow> others;  // besides the described window, which is a candidate
    LocatorForm form;
    std::wstring winTitle;
};

std::wstring withUnit(const wchar_t* before, wchar_t unit, const wchar_t* after)
{
    return std::wstring(before) + unit + after;
}

}  // namespace

TEST(WindowLocator, ChoosesTheFirstFormThatMatchesOnlyTheDescribedWindow)
{
    const std::wstring form1 = L"ahk_class Notepad ahk_exe notepad.exe";
    const std::wstring form2 = L"a.txt - 记事本 ahk_class Notepad ahk_exe notepad.exe";
    const std::wstring form3 = L"ahk_id 0x0001009A";
    // A second window alike in class, title and program, so neither form 1 nor form 2 can single
    // out the described one.
    LocatorWindow again = notepad;
    again.handle = 0x2002C;
    auto titled = [](std::wstring title) {  // another window, unless it is made the described one
        LocatorWindow w = notepad;
        w.handle = 0x9;
        w.title = std::move(title);
        return w;
    };
    auto named = [](std::wstring className, std::wstring exe) {
        LocatorWindow w = notepad;
        w.className = std::move(className);
        w.exeName = std::move(exe);
        return w;
    };
    // titled gives handle 0x9; this one gets its own handle so it stays distinct from the
    // described window.
    LocatorWindow otherTitle = titled(L"b.txt - 记事本");
    otherTitle.handle = 0x2002C;
    // In the last case the described window is titled(L"") with handle 0x9. notepad shares its
    // class and program, so form 1 fails. The empty title skips form 2, which gives "ahk_id
    // 0x00000009".
    const Case cases[] = {
        {"alone", notepad, true, {}, LocatorForm::classAndExe, form1},
        {"other classes and programs beside it",
         notepad,
         true,
         {{0x3, L"Edit", L"a.txt - 记事本", L"notepad.exe"}, {0x4, L"Notepad", L"x", L"wordpad.exe"}},
         LocatorForm::classAndExe,
         form1},
        {"a class differing in case is another class", notepad, true, {{0x3, L"NOTEPAD", L"x", L"notepad.exe"}},
         LocatorForm::classAndExe, form1},
        {"the same class of the same program, another title", notepad, true, {otherTitle},
         LocatorForm::titleClassAndExe, form2},
        {"the program's name in another case is the same program", notepad, true,
         {{0x3, L"Notepad", L"b", L"NOTEPAD.EXE"}}, LocatorForm::titleClassAndExe, form2},
        {"a title differing in case is another title", notepad, true, {titled(L"A.TXT - 记事本")},
         LocatorForm::titleClassAndExe, form2},
        {"the same title too", notepad, true, {again}, LocatorForm::handle, form3},
        {"the process has gone", notepad, false, {}, LocatorForm::handle, form3},
        {"the class holds ahk_", named(L"my_AHK_class", L"notepad.exe"), true, {}, LocatorForm::handle, form3},
        {"the program's name holds a control character", named(L"Notepad", withUnit(L"note", L'\x1B', L"pad.exe")),
         true, {}, LocatorForm::handle, form3},
        {"an empty title says no more than form 1", titled(L""), true, {notepad}, LocatorForm::handle, L"ahk_id 0x00000009"},
    };
    for (const Case& c : cases) {
        std::vector<LocatorWindow> candidates = c.others;
        // The described window goes first, as it always counts unless a test says otherwise.
        candidates.insert(candidates.begin(), c.described);
        WindowLocator locator = chooseWindowLocator({c.described, c.processListed}, candidates, asciiSameFileName);
        EXPECT_EQ(locator.form, c.form) << c.what;
        EXPECT_EQ(locator.winTitle, c.winTitle) << c.what;
    }
}

// Form 2 is needed (another window of the class and program) but its title cannot stand
// in a WinTitle: the handle.
TEST(WindowLocator, PassesOverATitleThatDoesNotFitAWinTitle)
{
    // Each of these holds "ahk_" in some case, a control, separator or direction character, a lone
    // surrogate, or a space at one end.
    const std::wstring titles[] = {
        L"Run ahk_class X", L"AHK_EXE", L"aHk_", withUnit(L"a", L'\t', L"b"), withUnit(L"a", L'\0', L"b"),
        withUnit(L"a", L'\x7F', L"b"), withUnit(L"a", L'\x85', L"b"), withUnit(L"a", L'\x2028', L"b"),
        withUnit(L"a", L'\x202E', L"b"), withUnit(L"a", L'\x2066', L"b"), withUnit(L"a", L'\xD800', L"b"),
        L" leading", L"trailing ",
    };
    for (const std::wstring& title : titles) {
        LocatorWindow described = notepad;
        described.title = title;
        LocatorWindow other = notepad;
        // Same class and program with another title, so form 1 fails and form 2 would be needed.
        other.handle = 0x7;
        other.title = L"b.txt";
        WindowLocator locator = chooseWindowLocator({described, true}, {other, described}, asciiSameFileName);
        // Reports the size rather than the title, which may hold units that do not print.
        EXPECT_EQ(locator.winTitle, L"ahk_id 0x0001009A") << "title of " << title.size() << " units";
        EXPECT_FALSE(fitsWinTitle(title));
    }
    // "ahk" is too short, "ahk-" and "a h k _" miss the word, the surrogate pair is whole, and
    // inner spaces are kept.
    const std::wstring fitting[] = {L"", L"ahk", L"ahk-", L"a h k _", L"记事本 \xD83D\xDE00 x", L"a  b"};
    for (const std::wstring& text : fitting) EXPECT_TRUE(fitsWinTitle(text)) << text.size() << " units";
}

// Counting another window while the described one is hidden would name that other one.
TEST(WindowLocator, ADescribedWindowThatNoLongerCountsGetsTheHandle)
{
    LocatorWindow other = notepad;
    other.handle = 0x5;
    other.title = L"b.txt";
    // The described window is not a candidate, and only the other one matches form 1, so found
    // stays false.
    WindowLocator locator = chooseWindowLocator({notepad, true}, {other}, asciiSameFileName);
    EXPECT_EQ(locator.form, LocatorForm::handle);
    EXPECT_EQ(locator.winTitle, L"ahk_id 0x0001009A");
    // With no candidates at all, nothing is found either.
    EXPECT_EQ(chooseWindowLocator({notepad, true}, {}, asciiSameFileName).form, LocatorForm::handle);
}

TEST(WindowLocator, TheLinesGiveTheWinTitleExactlyAndWhatItPromises)
{
    EXPECT_EQ(locatorLines({LocatorForm::classAndExe, L"ahk_class A ahk_exe b.exe"}),
              (std::vector<std::wstring>{L"窗口定位: ahk_class A ahk_exe b.exe", L"定位说明: 唯一"}));
    EXPECT_EQ(locatorLines({LocatorForm::titleClassAndExe, L"t ahk_class A ahk_exe b.exe"}).at(1), L"定位说明: 唯一");
    EXPECT_EQ(locatorLines({LocatorForm::handle, L"ahk_id 0xFFFFFFFF"}),
              (std::vector<std::wstring>{L"窗口定位: ahk_id 0xFFFFFFFF", L"定位说明: 仅当前窗口有效"}));
}

// In the block: right after the line that names the top-level window, which is 顶层窗口 for
// a child and the handle for a top-level window; nothing else moves.
TEST(WindowLocator, TheLinesFollowTheLineThatNamesTheTopLevelWindow)
{
    // Without a locator, this is the reference block that must reappear once the two lines are
    // removed.
    DetailsReading reading;
    reading.facts.exists = true;
    reading.facts.handle = 0x10078;
    reading.facts.processName = L"Target.exe";
    std::vector<std::wstring> without = detailLines(reading);
    reading.locator = WindowLocator{LocatorForm::classAndExe, L"ahk_class TargetFrame ahk_exe Target.exe"};
    std::vector<std::wstring> topLevel = detailLines(reading);
    // Exactly two lines are added, right after the handle line at index 0, and erasing them
    // restores the block.
    ASSERT_EQ(topLevel.size(), without.size() + 2);
    EXPECT_EQ(topLevel.at(0), L"句柄(十六进制): 0x00010078");
    EXPECT_EQ(topLevel.at(1), L"窗口定位: ahk_class TargetFrame ahk_exe Target.exe");
    EXPECT_EQ(topLevel.at(2), L"定位说明: 唯一");
    topLevel.erase(topLevel.begin() + 1, topLevel.begin() + 3);
    EXPECT_EQ(topLevel, without);

    // For a child, the locator lines follow the 顶层窗口 line at index 3, and the process line moves
    // to 6.
    reading.facts.child = ChildIdentity{7, L"Edit2", 0x000100A4, L"TargetFrame", L"标题"};
    reading.locator = WindowLocator{LocatorForm::handle, L"ahk_id 0x000100A4"};
    std::vector<std::wstring> child = detailLines(reading);
    EXPECT_EQ(child.at(3), L"顶层窗口: 0x000100A4 TargetFrame \"标题\"");
    EXPECT_EQ(child.at(4), L"窗口定位: ahk_id 0x000100A4");
    EXPECT_EQ(child.at(5), L"定位说明: 仅当前窗口有效");
    EXPECT_EQ(child.at(6), L"进程: Target.exe (PID 0)");
}
