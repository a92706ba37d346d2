// The details block's lines of the element under the pointer as UI Automation sees it:
// its control type and name, the AutomationId automation frameworks address it by, the
// framework, the class and the rectangle. They follow the accessible element's lines.
// No Windows header here.
#pragma once

#include <string>
#include <vector>

#include "platform/system/UiAutomation.h"

// `UIA 元素: <control type> "<name>"` (the localized control type, else the ControlType
// number), then `AutomationId`, `UIA 框架` and `UIA 类名` where the element gives them and
// `UIA 矩形` where it gives an area; `UIA 元素: (无)` for no element, `(无响应)` for no
// answer in time, and no line at all where the system has no UI Automation client. The
// element's texts are the program's own: cut and cleaned for pasting.
std::vector<std::wstring> automationLines(const AutomationAnswer& answer);
