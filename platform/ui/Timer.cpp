/*
 * Each Timer owns a hidden message window whose WM_TIMER reaches tick, which runs onTimer through
 * the application's guard while enabled. A list of live timers lets holdAllTicks re-arm each
 * against the shared hold flag.
 */
#include "Timer.h"
#include "TimerSeam.h"

#include <algorithm>
#include <vector>

#include "Application.h"
#include "platform/Win32.h"

namespace ui {

namespace {

bool ticksHeld = false;
std::vector<Timer*> liveTimers;
const UINT_PTR timerId = 1;

LRESULT CALLBACK timerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        if (auto* timer = messageWindowOwner<Timer>(window)) timer->tick();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

Timer::Timer(unsigned intervalMs)
    : interval_(intervalMs), window_(createMessageWindow(L"TTimerWindow", timerWindowProc, this))
{
    liveTimers.push_back(this);
}

Timer::~Timer() { std::erase(liveTimers, this); }

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    arm();
}

void Timer::arm()
{
    // Killing first makes every arm restart the period, so switching on again begins it afresh.
    KillTimer(window_.get(), timerId);
    // An interval of 0 never starts the system timer.
    if (enabled_ && !ticksHeld && interval_ > 0) SetTimer(window_.get(), timerId, interval_, nullptr);
}

void Timer::tick()
{
    if (enabled_ && onTimer) Application::instance().guard(onTimer, &onTimer);
}

}  // namespace ui

void seams::holdAllTicks(bool hold)
{
    ui::ticksHeld = hold;
    for (ui::Timer* timer : ui::liveTimers) timer->arm();
}
