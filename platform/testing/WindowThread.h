// A window on a thread of its own, for the tests of windows that do not answer. Until
// released, the thread waits blocked (not in SendMessage: it handles no sent message
// meanwhile); then it handles messages until the object goes.
#pragma once

#include <atomic>
#include <thread>

#include "platform/Owners.h"
#include "platform/WindowsTypes.h"
#include "platform/system/WindowQuery.h"

namespace wine_test {

// Handles the thread's messages until the event is set.
void handleMessagesUntil(NativeHandle done);

class WindowThread {
public:
    // A "STATIC" window with this text; startsBlocked false: it answers from the start.
    WindowThread(const char* text, bool startsBlocked);
    ~WindowThread();
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    void release();
    WindowHandle window() const;

private:
    void run(const char* text);

    owners::KernelHandle release_;
    owners::KernelHandle done_;
    std::atomic<NativeWindow> window_{nullptr};
    std::thread thread_;
};

}  // namespace wine_test
