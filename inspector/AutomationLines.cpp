/*
 * Turns an AutomationAnswer into the details block's UI Automation lines. The outcome alone picks
 * no line or one placeholder line; only an element answer reaches the fields, where each non-empty
 * field adds one labelled line in a fixed order, and the rectangle needs an area.
 */
#include "AutomationLines.h"

#include "DetailsLabels.h"
#include "WindowDetails.h"

std::vector<std::wstring> automationLines(const AutomationAnswer& answer)
{
    switch (answer.outcome) {
    case AutomationOutcome::noClient: return {};
    case AutomationOutcome::noElement: return {labelled(DetailsLabel::automationElement, L"(无)")};
    case AutomationOutcome::timedOut: return {labelled(DetailsLabel::automationElement, L"(无响应)")};
    case AutomationOutcome::element: break;
    }
    // An element outcome that carries no element reads as no element.
    if (!answer.element) return {labelled(DetailsLabel::automationElement, L"(无)")};
    const AutomationElement& e = *answer.element;
    // Localized words first, else the ControlType number such as 50000; zero gives no type and no
    // space before the quote.
    std::wstring type = !e.localizedControlType.empty() ? elementText(e.localizedControlType)
                        : e.controlType != 0            ? std::to_wstring(e.controlType)
                                                        : L"";
    std::wstring named = (type.empty() ? L"" : type + L" ") + L"\"" + elementText(e.name) + L"\"";
    std::vector<std::wstring> lines{labelled(DetailsLabel::automationElement, named)};
    if (!e.automationId.empty()) lines.push_back(labelled(DetailsLabel::automationId, elementText(e.automationId)));
    if (!e.frameworkId.empty())
        lines.push_back(labelled(DetailsLabel::automationFramework, elementText(e.frameworkId)));
    if (!e.className.empty()) lines.push_back(labelled(DetailsLabel::automationClass, elementText(e.className)));
    if (e.place && hasArea(*e.place))
        lines.push_back(labelled(DetailsLabel::automationRectangle, rectangleText(*e.place)));
    return lines;
}
