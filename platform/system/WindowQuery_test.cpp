// The window text query against windows that do not answer: a hung window of another
// thread of this process and one of another process. What a hung thread of this process
// answers late must land in no other query's result; and the buffers the query holds for
// such answers, counted through its own count (not the process's memory), must not grow
// with the number of queries left unanswered.
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/Win32.h"
#include "platform/ui/Application.h"
#include "platform/testing/WindowThread.h"
#include "platform/system/WindowQuerySeam.h"

namespace {

using wine_test::handleMessagesUntil;
using wine_test::WindowThread;

using Clock = std::chrono::steady_clock;

// How many unanswered queries each test makes: one takes windowTextAnswerMs (about
// 0.25 s under Wine), and the old query abandoned one buffer each time.
constexpr int unansweredQueries = 8;

// A window on a thread of its own that hangs inside its answer to the text query: it has
// taken the query, and stores its text only once released, long after the asker gave up.
// (A query still waiting in the queue of a thread that hangs elsewhere is dropped by Wine
// when the wait ends; Windows answers it later, as it does this one.)
// Its class is ANSI, as the windows of many older programs are: the Unicode query reaches
// it converted, and its text is plain ASCII, the same in every code page.
class HungInItsAnswer {
public:
    explicit HungInItsAnswer(const char* text)
        : text_(text), release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          done_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {
        thread_ = std::thread([this] { run(); });
        while (!window_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~HungInItsAnswer()
    {
        SetEvent(release_.get());
        SetEvent(done_.get());
        thread_.join();
    }
    void release() { SetEvent(release_.get()); }
    WindowHandle window() const { return handleOf(window_); }
    int queriesTaken() const { return taken_; }

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<HungInItsAnswer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message != WM_GETTEXT || !self || wParam == 0) return DefWindowProcA(window, message, wParam, lParam);
        ++self->taken_;
        WaitForSingleObject(self->release_.get(), 30000);
        auto* out = reinterpret_cast<char*>(lParam);
        lstrcpynA(out, self->text_, static_cast<int>(wParam));
        return lstrlenA(out);
    }
    void run()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "HungInItsAnswer";
        RegisterClassA(&windowClass);  // fails harmlessly when registered already
        owners::OwnedWindow window(CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                               nullptr, windowClass.hInstance, nullptr));
        SetWindowLongPtrA(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        window_ = window.get();
        handleMessagesUntil(done_.get());
    }

    const char* text_;
    owners::KernelHandle release_;
    owners::KernelHandle done_;
    std::atomic<int> taken_{0};
    std::atomic<HWND> window_{nullptr};
    std::thread thread_;
};

// A window on a thread of its own whose text query is answered only once the hung window
// has been released and its thread has answered everything sent to it meanwhile: the
// late answer lands while this query is still going on. It stores its own text first, as
// any window does. Its class is ANSI or Unicode: a query sent in the other form is
// converted, and the converted text is stored only after the window has answered, over
// whatever landed meanwhile; so whichever form the query uses, one of the two windows
// receives it as sent.
class AnswersAfterTheLateAnswers {
public:
    AnswersAfterTheLateAnswers(const char* text, HungInItsAnswer& hung, bool unicode)
        : text_(text), hung_(hung), unicode_(unicode), done_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {
        thread_ = std::thread([this] { run(); });
        while (!window_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~AnswersAfterTheLateAnswers()
    {
        SetEvent(done_.get());
        thread_.join();
    }
    WindowHandle window() const { return handleOf(window_); }
    // Whether the hung thread had answered all it was asked by the time this window answered.
    bool lateAnswersLanded() const { return lateAnswersLanded_; }

private:
    static AnswersAfterTheLateAnswers* of(HWND window)
    {
        return reinterpret_cast<AnswersAfterTheLateAnswers*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    static LRESULT CALLBACK ansiProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        AnswersAfterTheLateAnswers* self = of(window);
        if (message != WM_GETTEXT || !self || wParam == 0) return DefWindowProcA(window, message, wParam, lParam);
        auto* out = reinterpret_cast<char*>(lParam);
        lstrcpynA(out, self->text_, static_cast<int>(wParam));
        self->letTheHungThreadAnswer();
        return lstrlenA(out);
    }
    static LRESULT CALLBACK unicodeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        AnswersAfterTheLateAnswers* self = of(window);
        if (message != WM_GETTEXT || !self || wParam == 0) return DefWindowProcW(window, message, wParam, lParam);
        auto* out = reinterpret_cast<wchar_t*>(lParam);
        std::size_t n = 0;
        for (; self->text_[n] && n + 1 < wParam; ++n) out[n] = static_cast<wchar_t>(self->text_[n]);  // ASCII
        out[n] = L'\0';
        self->letTheHungThreadAnswer();
        return static_cast<LRESULT>(n);
    }

    void letTheHungThreadAnswer()
    {
        hung_.release();
        // A thread answers what is sent to it in order: once it has answered this, it has
        // finished the answer it hung in.
        DWORD_PTR ignored = 0;
        lateAnswersLanded_ =
            SendMessageTimeoutA(windowOf(hung_.window()), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored) != 0;
    }

    void run()
    {
        HINSTANCE instance = GetModuleHandleA(nullptr);
        owners::OwnedWindow window;
        if (unicode_) {
            const wchar_t* unicodeClass = registerClassOnce(
                L"AnswersAfterTheLateAnswersW", [](WNDCLASSW& windowClass) { windowClass.lpfnWndProc = unicodeProc; });
            window = owners::OwnedWindow(CreateWindowExW(0, unicodeClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                                     instance, nullptr));
        } else {
            WNDCLASSA windowClass{};
            windowClass.lpfnWndProc = ansiProc;
            windowClass.hInstance = instance;
            windowClass.lpszClassName = "AnswersAfterTheLateAnswersA";
            RegisterClassA(&windowClass);
            window = owners::OwnedWindow(CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 10, 10,
                                                     nullptr, nullptr, instance, nullptr));
        }
        SetWindowLongPtrA(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        window_ = window.get();
        handleMessagesUntil(done_.get());
    }

    const char* text_;
    HungInItsAnswer& hung_;
    bool unicode_;
    owners::KernelHandle done_;
    std::atomic<bool> lateAnswersLanded_{false};
    std::atomic<HWND> window_{nullptr};
    std::thread thread_;
};

// Another process whose only window never answers.
class HungProcess {
public:
    explicit HungProcess(const std::string& title)
    {
        std::wstring name = toUnicode(title);
        std::wstring commandLine = L"\"" + folderPartOf(programPath()) + L"HungWindow.exe\" " + name;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &started))
            return;
        process_ = owners::KernelHandle(started.hProcess);
        thread_ = owners::KernelHandle(started.hThread);
        for (int waited = 0; waited < 15000 && !window_; waited += 20) {
            window_ = FindWindowW(L"Static", name.c_str());
            if (!window_) Sleep(20);
        }
    }
    ~HungProcess()
    {
        if (!process_) return;
        TerminateProcess(process_.get(), 0);
        WaitForSingleObject(process_.get(), 5000);
    }
    HWND window() const { return window_; }

private:
    owners::KernelHandle process_;
    owners::KernelHandle thread_;
    HWND window_ = nullptr;
};

// Asks a window that does not answer, as the overlay's tick does while the pointer
// rests over it beside the right edge; returns the longest single query in seconds.
double askUnanswered(WindowHandle window)
{
    double longest = 0;
    for (int i = 0; i < unansweredQueries; ++i) {
        auto start = Clock::now();
        WindowTextAnswer answer = queryWindowText(window, 128);
        EXPECT_FALSE(answer.answered) << "query " << i;
        longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
        EXPECT_TRUE(answer.text.empty() && answer.characters == 0 && !answer.ended)
            << "an unanswered query reads nothing";
    }
    return longest;
}

std::string askText(WindowHandle window)
{
    WindowTextAnswer answer = queryWindowText(window, 128);
    EXPECT_TRUE(answer.answered);
    return answer.text;
}

}  // namespace

TEST(WindowTextQuery, AHungWindowOfThisProcessHoldsOneBufferHoweverOftenItIsAsked)
{
    WindowThread hung("busy", true);
    std::size_t heldBefore = seams::windowTextBuffersHeld();
    double longest = askUnanswered(hung.window());
    std::printf("[ query    ] one unanswered query took at most %.3f s\n", longest);
    EXPECT_LE(seams::windowTextBuffersHeld(), heldBefore + 1);

    // Once the thread answers again, the late answers land in its buffer and the next
    // query reads its own answer; nothing more is held.
    hung.release();
    EXPECT_EQ(askText(hung.window()), "busy");
    askText(hung.window());
    EXPECT_LE(seams::windowTextBuffersHeld(), heldBefore + 1);
}

TEST(WindowTextQuery, ALateAnswerOfAHungThreadLandsInNoOtherQuerysResult)
{
    for (bool unicodeWindow : {false, true}) {
        SCOPED_TRACE(unicodeWindow ? "asking a Unicode window" : "asking an ANSI window");
        bool answered = false;
        // The other window's answer includes the hung thread's catching up; a machine too
        // loaded to do that within windowTextAnswerMs leaves the query unanswered, and the
        // whole exchange is tried again.
        for (int attempt = 0; attempt < 5 && !answered; ++attempt) {
            HungInItsAnswer hung("late answer");
            EXPECT_FALSE(queryWindowText(hung.window(), 128).answered);
            EXPECT_EQ(hung.queriesTaken(), 1);
            AnswersAfterTheLateAnswers other("its own text", hung, unicodeWindow);
            WindowTextAnswer answer = queryWindowText(other.window(), 128);
            answered = answer.answered;
            if (!answered) continue;
            EXPECT_TRUE(other.lateAnswersLanded()) << "the hung thread did not answer in time; nothing was shown";
            EXPECT_EQ(answer.text, "its own text") << "a late answer of the hung thread landed in this query's result";
        }
        EXPECT_TRUE(answered) << "the other window's query was never answered in time";
    }
}

TEST(WindowTextQuery, AHungWindowOfAnotherProcessHoldsNoBuffer)
{
    HungProcess other("WindowTextQueryHungPeer" + std::to_string(GetCurrentProcessId()));
    ASSERT_NE(other.window(), nullptr) << "the helper's window did not show up";
    std::size_t heldBefore = seams::windowTextBuffersHeld();
    askUnanswered(handleOf(other.window()));
    EXPECT_EQ(seams::windowTextBuffersHeld(), heldBefore);
}

TEST(WindowTextQuery, ThreadsThatComeAndGoLeaveNoBufferBehind)
{
    std::size_t heldBefore = seams::windowTextBuffersHeld();
    for (int i = 0; i < 4; ++i) {
        WindowThread answering("here", false);
        EXPECT_EQ(askText(answering.window()), "here");
    }
    EXPECT_LE(seams::windowTextBuffersHeld(), heldBefore + 1);
}
