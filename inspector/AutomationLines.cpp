#include "AutomationLines.h"

#include <cstdint>

#include "ForeignText.h"

namespace {

std::wstring pasteable(const std::wstring& text) { return cleanForeignText(cutForeignText(text, automationTextLimit)); }

std::wstring pointText(std::int64_t x, std::int64_t y)
{
    return L"(" + std::to_wstring(x) + L"," + std::to_wstring(y) + L")";
}

// Corners in screen coordinates, then width × height; the far corner in 64 bits, so that
// an element near the end of the coordinates' range reads as it is.
std::wstring rectangleText(const Rect& r)
{
    std::int64_t right = std::int64_t(r.left) + r.width, bottom = std::int64_t(r.top) + r.height;
    return pointText(r.left, r.top) + L"-" + pointText(right, bottom) + L" " + std::to_wstring(r.width) + L"×" +
           std::to_wstring(r.height);
}

}  // namespace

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
    std::wstring type = !e.localizedControlType.empty() ? pasteable(e.localizedControlType)
                        : e.controlType != 0            ? std::to_wstring(e.controlType)
                                                        : L"";
    std::vector<std::wstring> lines{L"UIA 元素: " + (type.empty() ? L"" : type + L" ") + L"\"" + pasteable(e.name) +
                                    L"\""};
    if (!e.automationId.empty()) lines.push_back(L"AutomationId: " + pasteable(e.automationId));
    if (!e.frameworkId.empty()) lines.push_back(L"UIA 框架: " + pasteable(e.frameworkId));
    if (!e.className.empty()) lines.push_back(L"UIA 类名: " + pasteable(e.className));
    if (e.place && e.place->width > 0 && e.place->height > 0) lines.push_back(L"UIA 矩形: " + rectangleText(*e.place));
    return lines;
}
