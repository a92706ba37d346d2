/*
 * Each Timer owns a hidden message-only window of one shared ANSI class. The window procedure
 * finds the Timer through the window's user data and calls tick on each timer message. All live
 * timers sit in one list, so holdAllTicks can re-arm them together. arm first kills the system
 * timer, then starts it again only when the timer is enabled, ticks are not held and the interval
 * is above zero.
 */
#include "Timer.h"

#include <algorithm>
#include <vector>

#include "Application.h"
#include "Owners.h"
#include "Win32.h"

namespace ui {

namespace {

bool ticksHeld = false;
std::vector<Timer*> liveTimers;
const UINT_PTR timerId = 1;

LRESULT CALLBACK timerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        auto* timer = reinterpret_cast<Timer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (timer) timer->tick();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

const char* timerWindowClass()
{
    // The class is registered once, on first use, by this function-local static.
    static const char* name = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = timerWindowProc;
        windowClass.hInstance = programInstance();
        windowClass.lpszClassName = "TTimerWindow";
        RegisterClassA(&windowClass);
        return "TTimerWindow";
    }();
    return name;
}

}  // namespace

Timer::Timer(unsigned intervalMs) : interval_(intervalMs)
{
    window_ = checked(CreateWindowExA(0, timerWindowClass(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      programInstance(), nullptr));
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    liveTimers.push_back(this);
}

Timer::~Timer()
{
    // Leaving the list first means holdAllTicks never reaches a timer whose window is gone.
    std::erase(liveTimers, this);
    if (window_) DestroyWindow(window_);
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    arm();
}

void Timer::arm()
{
    // Killing first makes every enable restart the period from now.
    KillTimer(window_, timerId);
    if (enabled_ && !ticksHeld && interval_ > 0) SetTimer(window_, timerId, interval_, nullptr);
}

void Timer::tick()
{
    if (enabled_ && onTimer) Application::instance().guard(onTimer);
}

void Timer::holdAllTicks(bool hold)
{
    ticksHeld = hold;
    for (Timer* timer : liveTimers) timer->arm();
}

}  // namespace ui
