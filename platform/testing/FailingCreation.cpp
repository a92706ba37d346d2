/*
 * Installs a CBT hook on the calling thread while the object lives; the hook vetoes the first
 * window creation after arming, disarms itself, records the refusal for refused(), and passes
 * everything else down the chain.
 */
#include "FailingCreation.h"

#include "platform/Win32.h"

namespace wine_test {

namespace {

HHOOK hook = nullptr;
bool armed = false;
bool refusedOne = false;

LRESULT CALLBACK refuseCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && armed) {
        armed = false;
        refusedOne = true;
        return 1;  // non-zero: the system destroys the window and CreateWindowEx returns null
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

FailNextWindowCreation::FailNextWindowCreation()
{
    armed = true;
    refusedOne = false;
    // Hooked to this thread only, so windows created by other threads are never refused.
    hook = SetWindowsHookExA(WH_CBT, refuseCreation, nullptr, GetCurrentThreadId());
}

FailNextWindowCreation::~FailNextWindowCreation()
{
    UnhookWindowsHookEx(hook);
    hook = nullptr;
    armed = false;
}

bool FailNextWindowCreation::refused() const { return refusedOne; }

}  // namespace wine_test
