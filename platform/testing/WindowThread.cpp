/*
 * Runs a STATIC popup window on a thread of its own. The constructor starts the thread and polls
 * every 5 ms until the window exists. The thread then waits on the release event without handling
 * messages, and afterwards dispatches messages until the done event. The destructor sets both
 * events, so the thread leaves either wait before the join.
 */
#include "WindowThread.h"

#include <chrono>

#include "platform/Win32.h"

namespace wine_test {

void handleMessagesUntil(HANDLE done)
{
    while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

WindowThread::WindowThread(const char* text, bool startsBlocked)
    : release_(CreateEventA(nullptr, TRUE, startsBlocked ? FALSE : TRUE, nullptr)),
      done_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    thread_ = std::thread([this, text] { run(text); });
    while (!window_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

WindowThread::~WindowThread()
{
    SetEvent(release_.get());
    SetEvent(done_.get());
    thread_.join();
}

void WindowThread::release() { SetEvent(release_.get()); }

WindowHandle WindowThread::window() const { return handleOf(window_); }

void WindowThread::run(const char* text)
{
    // Made, and destroyed, on this thread.
    owners::OwnedWindow window(
        CreateWindowExW(0, L"STATIC", toUnicode(text).c_str(), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    window_ = window.get();
    // The wait is capped at 30 s, so a test that never releases its window still ends.
    WaitForSingleObject(release_.get(), 30000);
    handleMessagesUntil(done_.get());
}

}  // namespace wine_test
