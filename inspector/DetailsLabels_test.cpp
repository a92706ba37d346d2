#include "inspector/DetailsLabels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "inspector/WindowDetails.h"

namespace {

using Labels = std::vector<std::wstring>;

// A child window of another program with every line the block has: the locator, the DPI
// awareness, the colour, an element with a value, states and a place, and UI Automation's
// element with all its lines.
DetailsReading everyLine()
{
    DetailsReading reading;
    WindowFacts& facts = reading.facts;
    facts.exists = true;
    facts.handle = 65656;
    facts.processName = L"Target.exe";
    facts.processId = 1234;
    facts.processPath = L"C:\\Target.exe";
    facts.threadId = 5678;
    facts.window = {261, 191, 255, 194};
    facts.client = {249, 168};
    facts.clientOrigin = {263, 193};
    facts.style = 0x54000000;
    facts.child = ChildIdentity{501, L"Edit2", 0x000100A4, L"TargetFrame", L"标题: 一"};
    facts.dpiAwareness = DpiAwareness::perMonitor;
    reading.pointer = {353, 266};
    reading.colour = Colour{12, 34, 56};
    reading.element = {true, AccessibleElement{L"按钮", L"取消", L"值: 42", {L"不可用"}, Rect{340, 250, 80, 24}}};
    AutomationElement automation{L"按钮", 50000, L"确定", L"okButton", L"WPF", L"Button", Rect{110, 110, 100, 30}};
    reading.automation = {AutomationOutcome::element, automation};
    reading.locator = WindowLocator{LocatorForm::classAndExe, L"ahk_class TargetFrame ahk_exe Target.exe"};
    return reading;
}

// Each line's label: what stands before its first ": " (no label holds one).
Labels labelsOf(const std::vector<std::wstring>& lines)
{
    Labels labels;
    for (const std::wstring& line : lines) labels.push_back(line.substr(0, line.find(L": ")));
    return labels;
}

AutomationAnswer outcome(AutomationOutcome outcome)
{
    AutomationAnswer answer;
    answer.outcome = outcome;
    return answer;
}

Labels fileLabels() { return Labels(std::begin(detailsLabelTexts), std::end(detailsLabelTexts)); }

}  // namespace

// inspector/details-labels.txt is what the release check holds the user's guide to: a line
// the block writes that the file lacks, or a line in another place, would go unchecked.
TEST(DetailsLabels, TheBlockWritesExactlyTheFilesLabelsInItsOrder)
{
    EXPECT_EQ(labelsOf(detailLines(everyLine())), fileLabels());
}

// The lines some windows leave out, and those that say a reading failed: each of them too
// takes its label from the file, in the file's order (a top-level window has the locator
// right after the handle, which keeps it).
TEST(DetailsLabels, EveryReadingsLinesTakeTheirLabelsFromTheFileInItsOrder)
{
    struct Case {
        const char* what;
        void (*change)(DetailsReading&);
    };
    const Case cases[] = {
        {"a top-level window", [](DetailsReading& r) { r.facts.child.reset(); }},
        {"the locator by handle", [](DetailsReading& r) { r.locator->form = LocatorForm::handle; }},
        {"no locator, no awareness, no colour, no path",
         [](DetailsReading& r) {
             r.locator.reset();
             r.facts.dpiAwareness.reset();
             r.colour.reset();
             r.facts.processPath.reset();
         }},
        {"the element not asked", [](DetailsReading& r) { r.element = {false, std::nullopt, false}; }},
        {"no answer in time from either",
         [](DetailsReading& r) {
             r.element = {false, std::nullopt};
             r.automation = outcome(AutomationOutcome::timedOut);
         }},
        {"no element for either",
         [](DetailsReading& r) {
             r.element = {true, std::nullopt};
             r.automation = outcome(AutomationOutcome::noElement);
         }},
        {"elements with a name only",
         [](DetailsReading& r) {
             r.element = {true, AccessibleElement{L"", L"名", L"", {}, std::nullopt}};
             r.automation.element = AutomationElement{};
             r.automation.element->name = L"名";
         }},
        {"no UI Automation client", [](DetailsReading& r) { r.automation = outcome(AutomationOutcome::noClient); }},
    };
    const Labels file = fileLabels();
    for (const Case& c : cases) {
        DetailsReading reading = everyLine();
        c.change(reading);
        std::size_t before = 0;
        for (const std::wstring& label : labelsOf(detailLines(reading))) {
            auto place = std::find(file.begin() + before, file.end(), label);
            ASSERT_NE(place, file.end()) << c.what << ": " << testing::PrintToString(label)
                                         << " is not in the file after the label before it";
            before = std::size_t(place - file.begin()) + 1;
        }
    }
}
