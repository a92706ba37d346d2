#include "inspector/WindowDetails.h"

#include <gtest/gtest.h>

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

WindowFacts childOfAnotherProgram()
{
    WindowFacts facts;
    facts.exists = true;
    facts.handle = 65656;
    facts.processName = L"Target.exe";
    facts.processId = 1234;
    facts.processPath = L"C:\\users\\Muñoz 张\\Target.exe";
    facts.threadId = 5678;
    facts.window = {261, 191, 255, 194};
    facts.client = {249, 168};
    facts.style = 0x54000000;
    facts.extendedStyle = 0x00000200;
    return facts;
}

}  // namespace

TEST(WindowDetails, TheBlockFollowsTheOverlayWithTheWindowsProcessPlaceAndStyles)
{
    WindowFacts facts = childOfAnotherProgram();
    EXPECT_EQ(detailsBlock({L"句柄: 65656", L"类名: Edit", L"字符: "}, facts),
              L"句柄: 65656\r\n类名: Edit\r\n字符: \r\n"
              L"句柄(十六进制): 0x00010078\r\n"
              L"进程: Target.exe (PID 1234)\r\n"
              L"路径: C:\\users\\Muñoz 张\\Target.exe\r\n"
              L"线程: 5678\r\n"
              L"窗口矩形: (261,191)-(516,385) 255×194\r\n"
              L"客户区: 249×168\r\n"
              L"样式: 0x54000000 WS_CHILD|WS_VISIBLE|WS_CLIPSIBLINGS\r\n"
              L"扩展样式: 0x00000200 WS_EX_CLIENTEDGE");
}

TEST(WindowDetails, WhatTheSystemCannotSayIsSaidOrLeftOut)
{
    WindowFacts refused = childOfAnotherProgram();
    refused.processPath.reset();
    EXPECT_EQ(detailLines(refused).at(2), L"路径: (拒绝访问)");
    EXPECT_EQ(detailLines(refused).size(), 8u) << "no awareness line where the system cannot say";

    const std::pair<DpiAwareness, const wchar_t*> awareness[] = {
        {DpiAwareness::unaware, L"DPI 感知: 不感知"},
        {DpiAwareness::system, L"DPI 感知: 系统"},
        {DpiAwareness::perMonitor, L"DPI 感知: 每监视器"},
        {DpiAwareness::perMonitorV2, L"DPI 感知: 每监视器 v2"},
    };
    for (const auto& [value, line] : awareness) {
        WindowFacts facts = childOfAnotherProgram();
        facts.dpiAwareness = value;
        EXPECT_EQ(detailLines(facts).back(), line);
    }

    // A window at negative coordinates, on a monitor left of the primary.
    WindowFacts left = childOfAnotherProgram();
    left.window = {-1000, -20, 300, 200};
    EXPECT_EQ(detailLines(left).at(4), L"窗口矩形: (-1000,-20)-(-700,180) 300×200");

    EXPECT_EQ(detailsBlock({L"句柄: 7", L""}, WindowFacts{}), L"句柄: 7\r\n\r\n(窗口已关闭)");
}
