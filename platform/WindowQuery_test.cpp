// The window text query against windows that do not answer: a hung window of another
// thread of this process and one of another process. Counted through the query's own
// buffer count, not the process's memory.
#include "platform/WindowQuery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/Win32.h"

namespace {

using Clock = std::chrono::steady_clock;

// How many unanswered queries each test makes: one takes windowTextAnswerMs (about
// 0.25 s under Wine), and the old query abandoned one buffer each time.
constexpr int unansweredQueries = 8;

// A window on a thread of its own. Until released, the thread waits blocked (not in
// SendMessage: it handles no sent message meanwhile); then it handles messages until
// the object goes.
class WindowThread {
public:
    WindowThread(const char* text, bool startsBlocked)
        : release_(CreateEventA(nullptr, TRUE, startsBlocked ? FALSE : TRUE, nullptr)),
          done_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {
        thread_ = std::thread([this, text] { run(text); });
        while (!window_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~WindowThread()
    {
        SetEvent(release_);
        SetEvent(done_);
        thread_.join();
        CloseHandle(release_);
        CloseHandle(done_);
    }
    void release() { SetEvent(release_); }
    WindowHandle window() const { return handleOf(window_); }

private:
    void run(const char* text)
    {
        HWND window = CreateWindowExA(0, "STATIC", text, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        window_ = window;
        WaitForSingleObject(release_, 30000);
        while (MsgWaitForMultipleObjects(1, &done_, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        }
        DestroyWindow(window);
    }

    HANDLE release_;
    HANDLE done_;
    std::atomic<HWND> window_{nullptr};
    std::thread thread_;
};

// Another process whose only window never answers.
class HungProcess {
public:
    explicit HungProcess(const std::string& title)
    {
        char path[MAX_PATH];
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path, std::strrchr(path, '\\') - path);
        std::string commandLine = "\"" + folder + "\\HungWindow.exe\" " + title;
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process_))
            return;
        for (int waited = 0; waited < 15000 && !window_; waited += 20) {
            window_ = FindWindowA("Static", title.c_str());
            if (!window_) Sleep(20);
        }
    }
    ~HungProcess()
    {
        if (!process_.hProcess) return;
        TerminateProcess(process_.hProcess, 0);
        WaitForSingleObject(process_.hProcess, 5000);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    HWND window() const { return window_; }

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

// Asks a window that does not answer, as the overlay's tick does while the pointer
// rests over it beside the right edge; returns the longest single query in seconds.
double askUnanswered(WindowHandle window)
{
    double longest = 0;
    for (int i = 0; i < unansweredQueries; ++i) {
        char buffer[130] = "Static";
        auto start = Clock::now();
        EXPECT_FALSE(queryWindowText(window, buffer, 128)) << "query " << i;
        longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
        EXPECT_STREQ(buffer, "Static") << "an unanswered query leaves the buffer as it was";
    }
    return longest;
}

std::string askText(WindowHandle window)
{
    char buffer[130] = "";
    EXPECT_TRUE(queryWindowText(window, buffer, 128));
    return buffer;
}

}  // namespace

TEST(WindowTextQuery, AHungWindowOfThisProcessHoldsOneBufferHoweverOftenItIsAsked)
{
    WindowThread hung("busy", true);
    std::size_t heldBefore = windowTextBuffersHeld();
    double longest = askUnanswered(hung.window());
    std::printf("[ query    ] one unanswered query took at most %.3f s\n", longest);
    EXPECT_LE(windowTextBuffersHeld(), heldBefore + 1);

    // Once the thread answers again, the late answers land in its buffer and the next
    // query reads its own answer; nothing more is held.
    hung.release();
    EXPECT_EQ(askText(hung.window()), "busy");
    askText(hung.window());
    EXPECT_LE(windowTextBuffersHeld(), heldBefore + 1);
}

TEST(WindowTextQuery, AHungWindowOfAnotherProcessHoldsNoBuffer)
{
    HungProcess other("WindowTextQueryHungPeer" + std::to_string(GetCurrentProcessId()));
    ASSERT_NE(other.window(), nullptr) << "the helper's window did not show up";
    std::size_t heldBefore = windowTextBuffersHeld();
    askUnanswered(handleOf(other.window()));
    EXPECT_EQ(windowTextBuffersHeld(), heldBefore);
}

TEST(WindowTextQuery, ThreadsThatComeAndGoLeaveNoBufferBehind)
{
    std::size_t heldBefore = windowTextBuffersHeld();
    for (int i = 0; i < 4; ++i) {
        WindowThread answering("here", false);
        EXPECT_EQ(askText(answering.window()), "here");
    }
    EXPECT_LE(windowTextBuffersHeld(), heldBefore + 1);
}
