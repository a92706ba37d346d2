#include "inspector/WindowDetails.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "platform/testing/BlockLines.h"

struct StyleCase {
    std::uint32_t style;
    const wchar_t* text;
};

TEST(WindowDetails, StylesNameTheirSetFlagsAndKeepTheClassBitsAsARest)
{
    const StyleCase cases[] = {
        {0x54000000, L"0x54000000 WS_CHILD|WS_VISIBLE|WS_CLIPSIBLINGS"},
        // A push button with a tab stop: the tab stop named, BS_ bits left in the rest.
        {0x54010004, L"0x54010004 WS_CHILD|WS_VISIBLE|WS_CLIPSIBLINGS|WS_TABSTOP +0x00000004"},
        {0x40020000, L"0x40020000 WS_CHILD|WS_GROUP"},
        // The same two bits on a top-level window are its minimise and maximise boxes.
        {0x90CB0000, L"0x90CB0000 WS_POPUP|WS_VISIBLE|WS_CAPTION|WS_SYSMENU|WS_MINIMIZEBOX|WS_MAXIMIZEBOX"},
        {0x00C00000, L"0x00C00000 WS_CAPTION"},  // border and frame together read as the caption
        {0x00800000, L"0x00800000 WS_BORDER"},
        {0x00400000, L"0x00400000 WS_DLGFRAME"},
        {0x0A340000, L"0x0A340000 WS_DISABLED|WS_CLIPCHILDREN|WS_VSCROLL|WS_HSCROLL|WS_THICKFRAME"},
        {0x31000000, L"0x31000000 WS_MINIMIZE|WS_VISIBLE|WS_MAXIMIZE"},
        {0x0000FFFF, L"0x0000FFFF +0x0000FFFF"},
        {0x00000000, L"0x00000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(styleText(c.style), c.text) << std::hex << c.style;
}

TEST(WindowDetails, ExtendedStylesNameTheirFlagsAndKeepUnknownBitsAsARest)
{
    const StyleCase cases[] = {
        {0x00000208, L"0x00000208 WS_EX_CLIENTEDGE|WS_EX_TOPMOST"},
        {0x00050100, L"0x00050100 WS_EX_APPWINDOW|WS_EX_CONTROLPARENT|WS_EX_WINDOWEDGE"},
        {0x08080080, L"0x08080080 WS_EX_NOACTIVATE|WS_EX_LAYERED|WS_EX_TOOLWINDOW"},
        {0x40000001, L"0x40000001 WS_EX_DLGMODALFRAME +0x40000000"},
        {0x00000000, L"0x00000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(extendedStyleText(c.style), c.text) << std::hex << c.style;

    // Every flag by itself, as the system numbers it.
    const StyleCase flags[] = {
        {0x00000001, L"WS_EX_DLGMODALFRAME"}, {0x00000004, L"WS_EX_NOPARENTNOTIFY"},
        {0x00000008, L"WS_EX_TOPMOST"},       {0x00000010, L"WS_EX_ACCEPTFILES"},
        {0x00000020, L"WS_EX_TRANSPARENT"},   {0x00000040, L"WS_EX_MDICHILD"},
        {0x00000080, L"WS_EX_TOOLWINDOW"},    {0x00000100, L"WS_EX_WINDOWEDGE"},
        {0x00000200, L"WS_EX_CLIENTEDGE"},    {0x00000400, L"WS_EX_CONTEXTHELP"},
        {0x00001000, L"WS_EX_RIGHT"},         {0x00002000, L"WS_EX_RTLREADING"},
        {0x00004000, L"WS_EX_LEFTSCROLLBAR"}, {0x00010000, L"WS_EX_CONTROLPARENT"},
        {0x00020000, L"WS_EX_STATICEDGE"},    {0x00040000, L"WS_EX_APPWINDOW"},
        {0x00080000, L"WS_EX_LAYERED"},       {0x00100000, L"WS_EX_NOINHERITLAYOUT"},
        {0x00200000, L"WS_EX_NOREDIRECTIONBITMAP"}, {0x00400000, L"WS_EX_LAYOUTRTL"},
        {0x02000000, L"WS_EX_COMPOSITED"},    {0x08000000, L"WS_EX_NOACTIVATE"},
    };
    for (const auto& f : flags)
        EXPECT_EQ(extendedStyleText(f.style), hexadecimal(f.style) + L" " + f.text) << std::hex << f.style;
}

namespace {

// A child of another program with a pointer over an element that has all its lines.
DetailsReading childOfAnotherProgram()
{
    DetailsReading reading;
    WindowFacts& facts = reading.facts;
    facts.exists = true;
    facts.handle = 65656;
    facts.processName = L"Target.exe";
    facts.processId = 1234;
    facts.processPath = L"C:\\users\\Muñoz 张\\Target.exe";
    facts.threadId = 5678;
    facts.window = {261, 191, 255, 194};
    facts.client = {249, 168};
    facts.clientOrigin = {263, 193};
    facts.style = 0x54000000;
    facts.extendedStyle = 0x00000200;
    facts.child = ChildIdentity{4294967295u, L"Edit2", 0x000100A4, L"TargetFrame", L"标题\r\n第二行"};
    reading.pointer = {353, 266};
    reading.colour = Colour{12, 34, 56};
    AccessibleElement element{L"按钮", L"取消", L"42", {L"不可用", L"已选中"}, Rect{340, 250, 80, 24}};
    reading.element = {true, element};
    return reading;
}

std::vector<std::wstring> linesFrom(std::vector<std::wstring> lines, const std::wstring& firstLabel)
{
    auto first = std::find_if(lines.begin(), lines.end(), [&](const std::wstring& l) { return l.rfind(firstLabel, 0) == 0; });
    return std::vector<std::wstring>(first, lines.end());
}

}  // namespace

TEST(WindowDetails, TheBlockFollowsTheOverlayWithEveryLineInItsPlace)
{
    EXPECT_EQ(detailsBlock({L"句柄: 65656", L"类名: Edit", L"字符: "}, childOfAnotherProgram()),
              L"句柄: 65656\r\n类名: Edit\r\n字符: \r\n"
              L"句柄(十六进制): 0x00010078\r\n"
              L"控件 ID: 4294967295\r\n"
              L"ClassNN: Edit2\r\n"
              L"顶层窗口: 0x000100A4 TargetFrame \"标题  第二行\"\r\n"
              L"进程: Target.exe (PID 1234)\r\n"
              L"路径: C:\\users\\Muñoz 张\\Target.exe\r\n"
              L"线程: 5678\r\n"
              L"窗口矩形: (261,191)-(516,385) 255×194\r\n"
              L"客户区: 249×168\r\n"
              L"样式: 0x54000000 WS_CHILD|WS_VISIBLE|WS_CLIPSIBLINGS\r\n"
              L"扩展样式: 0x00000200 WS_EX_CLIENTEDGE\r\n"
              L"鼠标: 屏幕 (353,266) 窗口 (92,75) 客户区 (90,73)\r\n"
              L"颜色: #0C2238 RGB(12,34,56) BGR 38220C\r\n"
              L"可访问元素: 按钮 \"取消\"\r\n"
              L"元素值: 42\r\n"
              L"元素状态: 不可用, 已选中\r\n"
              L"元素矩形: (340,250)-(420,274) 80×24");
}

TEST(WindowDetails, WhatTheSystemCannotSayIsSaidOrLeftOut)
{
    DetailsReading refused = childOfAnotherProgram();
    refused.facts.processPath.reset();
    refused.facts.child.reset();  // a top-level window: no control lines
    std::vector<std::wstring> lines = detailLines(refused);
    EXPECT_EQ(lines.at(1), L"进程: Target.exe (PID 1234)");
    EXPECT_EQ(lines.at(2), L"路径: (拒绝访问)");
    EXPECT_EQ(lines.at(7).rfind(L"扩展样式: ", 0), 0u);
    EXPECT_EQ(lines.at(8).rfind(L"鼠标: ", 0), 0u) << "no awareness line where the system cannot say";

    const std::pair<DpiAwareness, const wchar_t*> awareness[] = {
        {DpiAwareness::unaware, L"DPI 感知: 不感知"},
        {DpiAwareness::system, L"DPI 感知: 系统"},
        {DpiAwareness::perMonitor, L"DPI 感知: 每监视器"},
        {DpiAwareness::perMonitorV2, L"DPI 感知: 每监视器 v2"},
    };
    for (const auto& [value, line] : awareness) {
        DetailsReading reading = childOfAnotherProgram();
        reading.facts.dpiAwareness = value;
        EXPECT_EQ(linesFrom(detailLines(reading), L"DPI").at(0), line);
        EXPECT_EQ(linesFrom(detailLines(reading), L"DPI").at(1).rfind(L"鼠标: ", 0), 0u);
    }

    // A window at negative coordinates, on a monitor left of the primary; the pointer there.
    DetailsReading left = childOfAnotherProgram();
    left.facts.window = {-1000, -20, 300, 200};
    left.facts.clientOrigin = {-998, -18};
    left.pointer = {-990, -10};
    left.colour.reset();  // unreadable
    left.element = {true, std::nullopt};
    EXPECT_EQ(linesFrom(detailLines(left), L"窗口矩形"),
              (std::vector<std::wstring>{L"窗口矩形: (-1000,-20)-(-700,180) 300×200", L"客户区: 249×168",
                                         L"样式: 0x54000000 WS_CHILD|WS_VISIBLE|WS_CLIPSIBLINGS",
                                         L"扩展样式: 0x00000200 WS_EX_CLIENTEDGE",
                                         L"鼠标: 屏幕 (-990,-10) 窗口 (10,10) 客户区 (8,8)", L"颜色: (无)",
                                         L"可访问元素: (无)"}));

    // A window gone since the refresh: the overlay's lines and that, nothing more.
    EXPECT_EQ(detailsBlock({L"句柄: 7", L""}, DetailsReading{}), L"句柄: 7\r\n\r\n(窗口已关闭)");
}

namespace {

ElementReading answeredWith(const std::wstring& role, const std::wstring& name, const std::wstring& value,
                            std::vector<std::wstring> states = {})
{
    return {true, AccessibleElement{role, name, value, std::move(states), std::nullopt}};
}

}  // namespace

TEST(WindowDetails, TheElementLinesSayWhatItHasAndNoMore)
{
    struct Case {
        const char* what;
        ElementReading element;
        std::vector<std::wstring> lines;
    };
    const std::wstring cut(255, L'x');
    const std::wstring pair{wchar_t(0xD83D), wchar_t(0xDE00)};  // one character in two UTF-16 units
    const Case cases[] = {
        {"no answer in time", {false, std::nullopt}, {L"可访问元素: (无响应)"}},
        {"answered, no element", {true, std::nullopt}, {L"可访问元素: (无)"}},
        {"no name, value, state or place", answeredWith(L"客户端", L"", L""),
         {L"可访问元素: 客户端 \"\""}},
        {"a role it would not give", answeredWith(L"", L"名", L""), {L"可访问元素: \"名\""}},
        {"line breaks of the other program", answeredWith(L"按钮", L"帮助\r\n文档", L"一\n二"),
         {L"可访问元素: 按钮 \"帮助  文档\"", L"元素值: 一 二"}},
        {"a value of 256 characters is whole",
         answeredWith(L"30583", L"", std::wstring(256, L'v'), {L"1024"}),
         {L"可访问元素: 30583 \"\"", L"元素值: " + std::wstring(256, L'v'), L"元素状态: 1024"}},
        {"a longer value is cut", answeredWith(L"r", L"", std::wstring(300, L'v')),
         {L"可访问元素: r \"\"", L"元素值: " + std::wstring(256, L'v') + L"..."}},
        {"a cut never splits a character",
         answeredWith(L"r", L"", cut + pair + L"tail"),
         {L"可访问元素: r \"\"", L"元素值: " + cut + L"..."}},
    };
    for (const Case& c : cases) {
        DetailsReading reading = childOfAnotherProgram();
        reading.element = c.element;
        EXPECT_EQ(linesFrom(detailLines(reading), L"可访问元素"), c.lines) << c.what;
    }
}

TEST(WindowDetails, ColoursReadInThreeForms)
{
    const std::pair<Colour, const wchar_t*> cases[] = {
        {{0, 0, 0}, L"颜色: #000000 RGB(0,0,0) BGR 000000"},
        {{255, 255, 255}, L"颜色: #FFFFFF RGB(255,255,255) BGR FFFFFF"},
        {{255, 0, 10}, L"颜色: #FF000A RGB(255,0,10) BGR 0A00FF"},
    };
    for (const auto& [colour, line] : cases) {
        DetailsReading reading = childOfAnotherProgram();
        reading.colour = colour;
        EXPECT_EQ(linesFrom(detailLines(reading), L"颜色").at(0), line);
    }
}

namespace {

// The reading with every text another program chose set from one text: the class name
// (in ClassNN and the top-level line), the title, the process's file name and path, the
// element's role (given as a text), name and value.
DetailsReading everyForeignTextIs(const std::wstring& text)
{
    DetailsReading reading = childOfAnotherProgram();
    reading.facts.processName = text + L".exe";
    reading.facts.processPath = L"C:\\" + text + L"\\" + text + L".exe";
    reading.facts.child->classNN = text + L"2";
    reading.facts.child->topLevelClass = text;
    reading.facts.child->topLevelTitle = text;
    reading.element.element->role = text;
    reading.element.element->name = text;
    reading.element.element->value = text;
    return reading;
}

struct TextCase {
    std::wstring in;
    std::wstring out;
};

}  // namespace

// Each character that could end the block, break a line, steer a terminal or turn the
// text's direction, in every text another program chose: a space (a lone surrogate: the
// replacement character). The overlay's lines and the system's state words are copied as
// they are, whatever they hold.
TEST(WindowDetails, TextsOfAnotherProgramAreCleanedAndNothingElse)
{
    const std::wstring pair{wchar_t(0xD83D), wchar_t(0xDE00)};
    const TextCase cases[] = {
        {std::wstring(L"a\0b", 3), L"a b"},   // NUL would end the text for every reader
        {L"a\x01" L"b", L"a b"},  {L"a\tb", L"a b"},  {L"a\rb", L"a b"},   {L"a\nb", L"a b"},
        {L"a\x1B[2Jb", L"a [2Jb"}, {L"a\x07" L"b", L"a b"}, {L"a\x1F" L"b", L"a b"}, {L"a\x7F" L"b", L"a b"},
        {L"a\x85" L"b", L"a b"},  {L"a\x9F" L"b", L"a b"},  {L"a\x2028" L"b", L"a b"}, {L"a\x2029" L"b", L"a b"},
        {L"a\x200E" L"b", L"a b"}, {L"a\x200F" L"b", L"a b"}, {L"a\x061C" L"b", L"a b"},
        {L"a\x202A" L"b", L"a b"}, {L"a\x202E" L"b", L"a b"}, {L"a\x2066" L"b", L"a b"}, {L"a\x2069" L"b", L"a b"},
        {L"a\xD800" L"b", L"a\xFFFD" L"b"}, {L"a\xDFFF" L"b", L"a\xFFFD" L"b"},
        // Kept: a whole pair, Chinese, and the characters next to the ranges.
        {L"a" + pair + L"按钮b", L"a" + pair + L"按钮b"},
        {L"a\x20\x7E\xA0\x200D\x2027\x202F\x2065\x206A" L"b", L"a\x20\x7E\xA0\x200D\x2027\x202F\x2065\x206A" L"b"},
    };
    for (const TextCase& c : cases) {
        DetailsReading hostile = everyForeignTextIs(c.in);
        hostile.element.element->states = {L"状态" + c.in};
        DetailsReading clean = everyForeignTextIs(c.out);
        clean.element.element->states = {L"状态" + c.in};  // the system's words, left as they are
        const std::vector<std::wstring> overlay{L"句柄: 65656", L"类名: " + c.in, L"字符: " + c.in};
        EXPECT_EQ(detailsBlock(overlay, hostile), detailsBlock(overlay, clean)) << testing::PrintToString(c.in);
    }

    // Where each text goes, with the overlay's lines as drawn.
    const std::wstring in = std::wstring(L"x\0\x1B\x202E\xD800y", 6), out = L"x   \xFFFDy";
    DetailsReading hostile = everyForeignTextIs(in);
    std::vector<std::wstring> lines = linesOf(detailsBlock({L"类名: " + in}, hostile));
    const std::wstring expected[] = {
        L"类名: " + in,
        L"句柄(十六进制): 0x00010078",
        L"控件 ID: 4294967295",
        L"ClassNN: " + out + L"2",
        L"顶层窗口: 0x000100A4 " + out + L" \"" + out + L"\"",
        L"进程: " + out + L".exe (PID 1234)",
        L"路径: C:\\" + out + L"\\" + out + L".exe",
    };
    ASSERT_GE(lines.size(), std::size(expected));
    EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.begin() + std::size(expected)),
              std::vector<std::wstring>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(linesFrom(lines, L"可访问元素"),
              (std::vector<std::wstring>{L"可访问元素: " + out + L" \"" + out + L"\"", L"元素值: " + out,
                                         L"元素状态: 不可用, 已选中", L"元素矩形: (340,250)-(420,274) 80×24"}));
}

// A name, a role given as a text and a value of any length come out at 256 UTF-16 units
// at most, "..." inside the quotes; a cut through a pair falls before it, and a lone half
// left at the cut reads as the replacement character.
TEST(WindowDetails, LongElementTextsAreCutAndCleaned)
{
    const std::wstring pair{wchar_t(0xD83D), wchar_t(0xDE00)};
    const std::wstring n256(256, L'n');
    struct Case {
        const char* what;
        std::wstring role, name, value;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {"a name of 262 144 characters", L"按钮", std::wstring(262144, L'n'), L"",
         {L"可访问元素: 按钮 \"" + n256 + L"...\""}},
        {"a role text of 100 000 characters", std::wstring(100000, L'r'), L"名", L"",
         {L"可访问元素: " + std::wstring(256, L'r') + L"... \"名\""}},
        {"all three long", std::wstring(100000, L'r'), std::wstring(262144, L'n'), std::wstring(300000, L'v'),
         {L"可访问元素: " + std::wstring(256, L'r') + L"... \"" + n256 + L"...\"",
          L"元素值: " + std::wstring(256, L'v') + L"..."}},
        {"exactly 256: whole", n256, n256, L"", {L"可访问元素: " + n256 + L" \"" + n256 + L"\""}},
        {"a pair across the cut", L"r", std::wstring(255, L'n') + pair + L"n", L"",
         {L"可访问元素: r \"" + std::wstring(255, L'n') + L"...\""}},
        {"a pair that ends at the cut", L"r", std::wstring(254, L'n') + pair + L"n", L"",
         {L"可访问元素: r \"" + std::wstring(254, L'n') + pair + L"...\""}},
        {"a lone high half at the cut", L"r", std::wstring(255, L'n') + L"\xD800" L"nn", L"",
         {L"可访问元素: r \"" + std::wstring(255, L'n') + L"\xFFFD...\""}},
        {"a line break past the cut is gone, one before it cleaned", L"r", L"\n" + std::wstring(300, L'n') + L"\r\n",
         L"", {L"可访问元素: r \" " + std::wstring(255, L'n') + L"...\""}},
    };
    for (const Case& c : cases) {
        DetailsReading reading = childOfAnotherProgram();
        reading.element = answeredWith(c.role, c.name, c.value);
        EXPECT_EQ(linesFrom(detailLines(reading), L"可访问元素"), c.lines) << c.what;
    }
}

// Corners summed past the int range print exactly; a place with no area is left out.
TEST(WindowDetails, RectanglesPrintTheirTrueCornersAndAnEmptyPlaceIsLeftOut)
{
    struct Case {
        Rect place;
        std::vector<std::wstring> lines;
    };
    const std::wstring named = L"可访问元素: 按钮 \"取消\"";
    const Case cases[] = {
        {{2147483000, 10, 2000, 20}, {named, L"元素矩形: (2147483000,10)-(2147485000,30) 2000×20"}},
        {{10, 2147483647, 20, 2147483647}, {named, L"元素矩形: (10,2147483647)-(30,4294967294) 20×2147483647"}},
        {{-2147483647 - 1, -5, 1, 1}, {named, L"元素矩形: (-2147483648,-5)-(-2147483647,-4) 1×1"}},
        {{0, 0, 0, 0}, {named}},  // also what a call that wrote nothing gives
        {{340, 250, 80, -5}, {named}},
        {{340, 250, -80, 24}, {named}},
        {{340, 250, 0, 24}, {named}},
        {{340, 250, 80, 0}, {named}},
    };
    for (const Case& c : cases) {
        DetailsReading reading = childOfAnotherProgram();
        reading.element.element->value.clear();
        reading.element.element->states.clear();
        reading.element.element->place = c.place;
        EXPECT_EQ(linesFrom(detailLines(reading), L"可访问元素"), c.lines) << c.place.left << "," << c.place.width;
    }
    // The window's own rectangle and the pointer in it, near the end of the range.
    DetailsReading far = childOfAnotherProgram();
    far.facts.window = {2147483000, 2147483600, 2000, 100};
    far.facts.clientOrigin = {-2147483000, 0};
    far.pointer = {2147483647, -2147483647 - 1};
    std::vector<std::wstring> lines = detailLines(far);
    EXPECT_EQ(linesFrom(lines, L"窗口矩形").at(0), L"窗口矩形: (2147483000,2147483600)-(2147485000,2147483700) 2000×100");
    EXPECT_EQ(linesFrom(lines, L"鼠标").at(0),
              L"鼠标: 屏幕 (2147483647,-2147483648) 窗口 (647,-4294967248) 客户区 (4294966647,-2147483648)");
}
