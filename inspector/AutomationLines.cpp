#include "AutomationLines.h"

#include "WindowDetails.h"

std::vector<std::wstring> automationLines(const AutomationAnswer& answer)
{
    switch (answer.outcome) {
    case AutomationOutcome::noClient: return {};
    case AutomationOutcome::noElement: return {L"UIA 元素: (无)"};
    case AutomationOutcome::timedOut: return {L"UIA 元素: (无响应)"};
    case AutomationOutcome::element: break;
    }
    if (!answer.element) return {L"UIA 元素: (无)"};
    const AutomationElement& e = *answer.element;
    std::wstring type = !e.localizedControlType.empty() ? elementText(e.localizedControlType)
                        : e.controlType != 0            ? std::to_wstring(e.controlType)
                                                        : L"";
    std::vector<std::wstring> lines{L"UIA 元素: " + (type.empty() ? L"" : type + L" ") + L"\"" + elementText(e.name) +
                                    L"\""};
    if (!e.automationId.empty()) lines.push_back(L"AutomationId: " + elementText(e.automationId));
    if (!e.frameworkId.empty()) lines.push_back(L"UIA 框架: " + elementText(e.frameworkId));
    if (!e.className.empty()) lines.push_back(L"UIA 类名: " + elementText(e.className));
    if (e.place && hasArea(*e.place)) lines.push_back(L"UIA 矩形: " + rectangleText(*e.place));
    return lines;
}
