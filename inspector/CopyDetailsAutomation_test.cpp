// The details key over a program that names its parts through UI Automation (tools/
// AutomationTarget.cpp): the element's lines after the accessible element's, read by the
// press's question into the program, and a program whose UI Automation hangs while its
// accessibility answers. Wine 10 walks the provider's tree with the COM client; Wine 8's
// flat functions read the window's own element, with no rectangle.
#include "testing/DetailsKeyFixture.h"

#include <memory>

#include "platform/system/UiAutomation.h"
#include "platform/testing/AutomationTargetProcess.h"
#include "platform/ui/Application.h"

using namespace details_test;

namespace {

// The program's window, painted; its client area starts at (100,100) on the screen.
class AutomationTarget : public wine_test::AutomationTargetProcess {
public:
    explicit AutomationTarget(const std::wstring& mode = {}) : AutomationTargetProcess(mode)
    {
        wine_test::pumpMessages(300);
    }
};
constexpr int originX = 100, originY = 100;

using AutomationKey = DetailsKey;

struct AutomationCase {
    int x, y;  // in the client area
    std::vector<std::wstring> lines;
};

}  // namespace

TEST_F(AutomationKey, TheElementUnderThePointerGivesItsTypeNameIdFrameworkClassAndPlace)
{
    AutomationTarget target;
    ASSERT_TRUE(target.window);
    std::vector<AutomationCase> cases;
    if (automationClient() == AutomationClient::comObject) {
        cases = {
            // Wine 10 gives no control type words of its own: the number stands for it.
            {50, 20,
             {L"UIA 元素: 50000 \"确定\"", L"AutomationId: okButton", L"UIA 框架: TrelvixTest", L"UIA 类名: TrelvixButton",
              L"UIA 矩形: (110,110)-(210,140) 100×30"}},
            // The last of two overlapping children, with the program's own word for its type.
            {250, 170,
             {L"UIA 元素: 自绘标签 \"上层\"", L"AutomationId: upperLabel", L"UIA 框架: TrelvixTest",
              L"UIA 类名: TrelvixLabel", L"UIA 矩形: (300,250)-(400,340) 100×90"}},
            // No class name: that line is left out.
            {30, 120,
             {L"UIA 元素: 50002 \"第一选项\"", L"AutomationId: firstOption", L"UIA 框架: TrelvixTest",
              L"UIA 矩形: (120,210)-(250,240) 130×30"}},
        };
    } else {
        ASSERT_EQ(automationClient(), AutomationClient::flatFunctions);
        cases = {{50, 20,
                  {L"UIA 元素: 50033 \"自动化根\"", L"AutomationId: rootPane", L"UIA 框架: TrelvixTest",
                   L"UIA 类名: AutomationRoot"}}};
    }
    for (const AutomationCase& c : cases) {
        restAt(originX + c.x, originY + c.y);
        // Every call into the program is a round trip between processes (about 20 ms under
        // Wine 10): on a loaded machine the walk can run out of its time. What that costs is
        // the benchmark's to say; here the lines are asked again, the time-out having left
        // no call outstanding.
        std::wstring block;
        for (int attempt = 0; attempt < 3; ++attempt) {
            block = pressAndRead();
            if (automationLinesOf(linesOf(block)) != std::vector<std::wstring>{L"UIA 元素: (无响应)"}) break;
            wine_test::pumpUntil([this] { return !form.Details_copy.busy(); }, 2000);
        }
        EXPECT_EQ(clipboardBytes(), fromUnicode(block));
        std::vector<std::wstring> lines = linesOf(block);
        EXPECT_EQ(automationLinesOf(lines), c.lines) << c.x << "," << c.y;
        // They come last, after the accessible element's.
        EXPECT_NE(lineOf(beforeAutomation(lines), L"可访问元素: "), L"(no such line)") << c.x << "," << c.y;
        EXPECT_EQ(beforeAutomation(lines).size() + c.lines.size(), lines.size()) << c.x << "," << c.y;
    }
}

// A program whose UI Automation never answers while its accessibility does: the block
// keeps the accessible element's lines, says UI Automation did not answer, and comes
// within the bound; the program's question stays stuck, the next press over it says so at
// once, and the program's end frees the question's place.
TEST_F(AutomationKey, AProgramWhoseAutomationHangsStillGivesItsAccessibleElement)
{
    auto target = std::make_unique<AutomationTarget>(L"stuck");
    ASSERT_TRUE(target->window);
    restAt(originX + 50, originY + 20);
    std::vector<std::wstring> lines = linesOf(pressAndRead());
    std::wstring element = lineOf(lines, L"可访问元素: ");
    EXPECT_NE(element, L"(no such line)");
    EXPECT_NE(element, L"可访问元素: (无响应)");
    EXPECT_NE(element.find(L"\"自动化目标\""), std::wstring::npos) << "the accessible element is named";
    EXPECT_EQ(automationLinesOf(lines), std::vector<std::wstring>{L"UIA 元素: (无响应)"});
    EXPECT_TRUE(form.Details_copy.busy()) << "the question into it is stuck";
    // Asked again: no thread, no answer, at once.
    lines = linesOf(pressAndRead());
    EXPECT_EQ(lineOf(lines, L"可访问元素: "), L"可访问元素: (无响应)");
    EXPECT_EQ(automationLinesOf(lines), std::vector<std::wstring>{L"UIA 元素: (无响应)"});
    target.reset();
    wine_test::pumpUntil([this] { return !form.Details_copy.busy(); }, 5000);
    EXPECT_FALSE(form.Details_copy.busy());
}
