// The UI Automation test program (tools/AutomationTarget.cpp) started as another process,
// with its window found: a top-level window whose client area starts at (100,100) on the
// screen. A mode given makes its UI Automation misbehave (see that program).
#pragma once

#include <string>

#include "platform/Win32.h"
#include "HelperProcess.h"
#include "WineTest.h"

namespace wine_test {

class AutomationTargetProcess : public HelperProcess {
public:
    explicit AutomationTargetProcess(const std::wstring& mode = {}) : HelperProcess(L"AutomationTarget.exe", false, mode)
    {
        for (int i = 0; i < helperWindowLooks && !window; ++i) {
            window = FindWindowW(L"AutomationTarget", nullptr);
            if (!window) Sleep(25);
        }
    }
    HWND window = nullptr;
};

}  // namespace wine_test
