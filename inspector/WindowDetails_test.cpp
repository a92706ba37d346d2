#include "inspector/WindowDetails.h"

#include <gtest/gtest.h>

#include <algorithm>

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
