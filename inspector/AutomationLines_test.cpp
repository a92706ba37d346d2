/*
 * Checks automationLines on built answers: one helper wraps an element in an element answer,
 * another fills every field, and each test compares the whole list of lines. A table of cases
 * starts from the full element, clears or changes fields and expects their lines to vanish; a last
 * test feeds texts that must be cut and cleaned.
 */
#include "inspector/AutomationLines.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::wstring>;

// The outcome is set too, since the element is read only under the element outcome.
AutomationAnswer answered(AutomationElement element)
{
    AutomationAnswer a;
    a.outcome = AutomationOutcome::element;
    a.element = std::move(element);
    return a;
}

// Every field set, so each case removes only what it names; place (110,110) 100×30 gives the far
// corner (210,140).
AutomationElement full()
{
    AutomationElement e;
    e.localizedControlType = L"按钮";
    e.controlType = 50000;
    e.name = L"确定";
    e.automationId = L"okButton";
    e.frameworkId = L"WPF";
    e.className = L"Button";
    e.place = Rect{110, 110, 100, 30};
    return e;
}

TEST(AutomationLines, EveryLineOfAnElementInItsOrder)
{
    EXPECT_EQ(automationLines(answered(full())),
              (Lines{L"UIA 元素: 按钮 \"确定\"", L"AutomationId: okButton", L"UIA 框架: WPF", L"UIA 类名: Button",
                     L"UIA 矩形: (110,110)-(210,140) 100×30"}));
}

TEST(AutomationLines, NoElementNoAnswerAndNoClient)
{
    AutomationAnswer a;
    a.outcome = AutomationOutcome::noClient;
    EXPECT_EQ(automationLines(a), Lines{});
    a.outcome = AutomationOutcome::noElement;
    EXPECT_EQ(automationLines(a), Lines{L"UIA 元素: (无)"});
    a.outcome = AutomationOutcome::timedOut;
    EXPECT_EQ(automationLines(a), Lines{L"UIA 元素: (无响应)"});
}

struct Case {
    const char* what;
    void (*change)(AutomationElement&);
    Lines lines;
};

TEST(AutomationLines, WhatTheElementLeavesOut)
{
    const Case cases[] = {
        {"no localized type: the number",
         [](AutomationElement& e) { e.localizedControlType.clear(); },
         {L"UIA 元素: 50000 \"确定\"", L"AutomationId: okButton", L"UIA 框架: WPF", L"UIA 类名: Button",
          L"UIA 矩形: (110,110)-(210,140) 100×30"}},
        {"no type at all, no name",
         [](AutomationElement& e) {
             e.localizedControlType.clear();
             // No words and a zero number leave the type empty, so the line starts at the quote.
             e.controlType = 0;
             e.name.clear();
         },
         {L"UIA 元素: \"\"", L"AutomationId: okButton", L"UIA 框架: WPF", L"UIA 类名: Button",
          L"UIA 矩形: (110,110)-(210,140) 100×30"}},
        {"no identity, no place",
         [](AutomationElement& e) {
             e.automationId.clear();
             e.frameworkId.clear();
             e.className.clear();
             e.place.reset();
         },
         {L"UIA 元素: 按钮 \"确定\""}},
        {"no width",
         [](AutomationElement& e) { e.place = Rect{10, 10, 0, 30}; },
         {L"UIA 元素: 按钮 \"确定\"", L"AutomationId: okButton", L"UIA 框架: WPF", L"UIA 类名: Button"}},
        {"a negative height",
         [](AutomationElement& e) { e.place = Rect{10, 10, 20, -5}; },
         {L"UIA 元素: 按钮 \"确定\"", L"AutomationId: okButton", L"UIA 框架: WPF", L"UIA 类名: Button"}},
        {"corners past 32 bits",
         [](AutomationElement& e) {
             e.automationId.clear();
             e.frameworkId.clear();
             e.className.clear();
             // The expected 2147485000 is 2147483000 + 2000, so the sum is not wrapped at 32 bits.
             e.place = Rect{2147483000, -2147483000, 2000, 3000};
         },
         {L"UIA 元素: 按钮 \"确定\"", L"UIA 矩形: (2147483000,-2147483000)-(2147485000,-2147480000) 2000×3000"}},
    };
    for (const Case& c : cases) {
        AutomationElement e = full();
        c.change(e);
        EXPECT_EQ(automationLines(answered(e)), c.lines) << c.what;
    }
}

// Every text is the program's own: each is cut to 256 characters ("..." after, inside the
// quotes for the name, a pair never split) and cleaned for pasting.
TEST(AutomationLines, TheProgramsTextsAreCutAndCleaned)
{
    const std::wstring pair = L"\xD83D\xDE00";
    AutomationElement e;
    // The tab and the directional mark each become a space, hence two spaces before the quote.
    e.localizedControlType = L"自绘\t按钮\x202E";
    // The cut at 256 would fall inside the pair, so the whole pair and the tail go, leaving 255
    // characters and the dots.
    e.name = std::wstring(255, L'名') + pair + L"尾";
    // The explicit length keeps the null, which becomes a space; 304 characters cut to 256 leave
    // "id x" and 252 i.
    e.automationId = std::wstring(L"id\0x", 4) + std::wstring(300, L'i');
    e.frameworkId = L"W\x1B[31mPF";
    // The lone high surrogate becomes U+FFFD and the line separator a space.
    e.className = L"Cls\xD800\x2028";
    Lines lines = automationLines(answered(e));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], L"UIA 元素: 自绘 按钮  \"" + std::wstring(255, L'名') + L"...\"");
    EXPECT_EQ(lines[1], L"AutomationId: id x" + std::wstring(252, L'i') + L"...");
    EXPECT_EQ(lines[2], L"UIA 框架: W [31mPF");
    EXPECT_EQ(lines[3], L"UIA 类名: Cls\xFFFD ");
}

}  // namespace
