#include "BoundedWorker.h"
#include "BoundedWorkerSeam.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

#include "Application.h"
#include "platform/system/DpiAwareness.h"
#include "platform/system/ThreadStart.h"
#include "platform/Win32.h"

namespace ui {

namespace {

using Clock = std::chrono::steady_clock;

const UINT lookNow = WM_APP;  // posted by a worker whose work has ended
const UINT_PTR lookTimer = 1;
// A hint can be lost (another program may fill the window's queue): while a press is
// awaited, it is looked at this often all the same.
constexpr unsigned lookAtLeastEveryMs = 50;

std::atomic<int> questionThreads{0};

LRESULT CALLBACK workerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* worker = messageWindowOwner<BoundedWorker>(window);
    if (worker && (message == lookNow || message == WM_TIMER)) {
        // Whoever sent it: it only makes the worker look. A thread that cannot be started
        // for a question asked anew is shown in the error box, the worker's look being the
        // handler (known by the worker: the lambda is made anew for every message).
        Application::instance().guard([worker] { worker->look(); }, worker);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// What the worker threads and this object share: the workers may outlive the object.
struct BoundedWorker::Shared {
    std::mutex lock;
    HWND window = nullptr;  // where the workers post their hints; null once the object has gone
};

// One question into one program: the worker that asks it writes, under Shared::lock,
// what it publishes and that it has ended; the presses that await it read that.
struct BoundedWorker::Question {
    std::uint32_t program = 0;
    owners::KernelHandle process;  // to learn that the program has ended; none when it cannot be opened
    WindowHandle window = 0;
    Point point;
    Clock::time_point deadline;
    // Under the lock:
    std::vector<std::any> answers;
    bool ended = false;
    bool failed = false;

    bool about(WindowHandle w, Point p) const { return window == w && point.x == p.x && point.y == p.y; }
    bool programEnded() const { return process && WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; }
};

// The press whose outcome is awaited (this thread's only).
struct BoundedWorker::Awaited {
    Press press;
    DPI_AWARENESS_CONTEXT context = nullptr;
    struct SystemPart {  // set under the lock by the window system's worker
        bool done = false;
        bool completed = false;
    };
    std::shared_ptr<SystemPart> system = std::make_shared<SystemPart>();
    std::shared_ptr<Question> question;  // none: settled at once, as below
    Asked settled = Asked::notAsked;
};

BoundedWorker::BoundedWorker(unsigned timeMs) : timeMs_(timeMs), shared_(std::make_shared<Shared>()) {}

BoundedWorker::~BoundedWorker()
{
    std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->window = nullptr;
}

bool BoundedWorker::busy() const
{
    std::lock_guard<std::mutex> hold(shared_->lock);
    return std::any_of(places_.begin(), places_.end(),
                       [](const std::shared_ptr<Question>& q) { return !q->ended && !q->programEnded(); });
}

void BoundedWorker::freePlaces()
{
    std::lock_guard<std::mutex> hold(shared_->lock);
    places_.erase(std::remove_if(places_.begin(), places_.end(),
                                 [](const std::shared_ptr<Question>& q) { return q->ended || q->programEnded(); }),
                  places_.end());
}

void BoundedWorker::run(Press press)
{
    // Its window is made at the first press rather than at start-up.
    if (!window_) {
        window_ = owners::OwnedWindow(createMessageWindow(L"TBoundedWorkerWindow", workerWindowProc, this));
        std::lock_guard<std::mutex> hold(shared_->lock);
        shared_->window = window_.get();
    }
    awaited_.reset();  // an earlier press is reported no more
    KillTimer(window_.get(), lookTimer);
    freePlaces();

    auto awaited = std::make_unique<Awaited>();
    awaited->press = std::move(press);
    awaited->context = currentDpiContext();
    startDetachedThread([shared = shared_, work = awaited->press.system, part = awaited->system,
                         context = awaited->context] {
        ThreadDpiAwareness sameAsTheCaller(context);
        bool ok = true;
        try {
            work();
        } catch (...) {  // out of memory on the way: reported as failed, never half a result
            ok = false;
        }
        std::lock_guard<std::mutex> hold(shared->lock);
        part->done = true;
        part->completed = ok;
        if (shared->window) PostMessageW(shared->window, lookNow, 0, 0);
    });
    attach(*awaited);  // may raise: the window system's work then finishes unobserved
    awaited_ = std::move(awaited);
    PostMessageW(window_.get(), lookNow, 0, 0);  // settled from the message loop, also when at once
    SetTimer(window_.get(), lookTimer, lookAtLeastEveryMs, nullptr);  // should the queue be full
}

// Settles how the press's question is asked, by the policy in the header.
void BoundedWorker::attach(Awaited& awaited)
{
    awaited.question.reset();
    DWORD program = 0;
    if (!GetWindowThreadProcessId(windowOf(awaited.press.window), &program) || program == 0) {
        awaited.settled = Asked::notAsked;  // gone: the window system's lines say so
        return;
    }
    Clock::time_point now = Clock::now();
    auto same = std::find_if(places_.begin(), places_.end(),
                             [&](const std::shared_ptr<Question>& q) { return q->program == program; });
    if (same != places_.end()) {
        bool ended = false;
        {
            std::lock_guard<std::mutex> hold(shared_->lock);
            ended = (*same)->ended;
        }
        if (!ended) {
            if (now >= (*same)->deadline) awaited.settled = Asked::noAnswer;  // stuck: not asked again
            else awaited.question = *same;
            return;
        }
        places_.erase(same);  // it has answered just now: the program can be asked anew
    }
    // The places hold the questions that have not returned, of programs still running:
    // those past their time are stuck.
    auto stuck = std::count_if(places_.begin(), places_.end(),
                               [&](const std::shared_ptr<Question>& q) { return now >= q->deadline; });
    if (static_cast<std::size_t>(stuck) >= questionPlaces) {
        awaited.settled = Asked::notAsked;
        return;
    }
    startQuestion(awaited, program);
}

void BoundedWorker::startQuestion(Awaited& awaited, std::uint32_t program)
{
    auto question = std::make_shared<Question>();
    question->program = program;
    question->process = owners::KernelHandle(OpenProcess(SYNCHRONIZE, FALSE, program));
    question->window = awaited.press.window;
    question->point = awaited.press.point;
    question->deadline = Clock::now() + std::chrono::milliseconds(timeMs_);
    ++questionThreads;
    try {
        startDetachedThread([shared = shared_, question, work = awaited.press.question, context = awaited.context,
                             until = question->deadline] {
            {
                ThreadDpiAwareness sameAsTheCaller(context);
                Publish publish = [shared, question](std::any answer) {
                    std::lock_guard<std::mutex> hold(shared->lock);
                    question->answers.push_back(std::move(answer));
                };
                bool ok = true;
                try {
                    work(publish, until);
                } catch (...) {  // out of memory on the way: no answer rather than half of one
                    ok = false;
                }
                std::lock_guard<std::mutex> hold(shared->lock);
                question->ended = true;
                question->failed = !ok;
                if (shared->window) PostMessageW(shared->window, lookNow, 0, 0);
            }
            --questionThreads;
        });
    } catch (...) {  // no thread: nothing runs
        --questionThreads;
        throw;
    }
    places_.push_back(question);
    awaited.question = std::move(question);
}

void BoundedWorker::look()
{
    if (!awaited_) return;
    Awaited& awaited = *awaited_;
    for (;;) {
        bool systemDone = false;
        bool settled = false;
        bool askAnew = false;
        PressOutcome outcome;
        Clock::time_point now = Clock::now();
        {
            std::lock_guard<std::mutex> hold(shared_->lock);
            systemDone = awaited.system->done;
            outcome.systemCompleted = awaited.system->completed;
            if (const std::shared_ptr<Question>& q = awaited.question) {
                bool ours = q->about(awaited.press.window, awaited.press.point);
                if (q->ended && !ours) {
                    askAnew = true;  // the program answered another press's question: it can be asked
                } else if (q->ended || now >= q->deadline) {
                    settled = true;
                    outcome.asked = q->ended && !q->failed ? Asked::answered : Asked::noAnswer;
                    if (ours) outcome.answers = q->answers;
                }
            } else {
                settled = true;
                outcome.asked = awaited.settled;
            }
        }
        if (askAnew) {
            freePlaces();
            try {
                attach(awaited);
            } catch (...) {  // no thread: the program is not asked, and the block comes all the same
                awaited.question.reset();
                awaited.settled = Asked::notAsked;
                SetTimer(window_.get(), lookTimer, 1, nullptr);
                throw;
            }
            continue;
        }
        if (systemDone && settled) {
            KillTimer(window_.get(), lookTimer);
            std::function<void(const PressOutcome&)> finished = std::move(awaited.press.finished);
            awaited_.reset();
            // The report is a handler of its own, apart from the look it runs in: a look
            // that fails while the report's box is open still shows its box.
            Application::instance().guard([&] { finished(outcome); }, &reporting_);
            return;
        }
        unsigned delayMs = lookAtLeastEveryMs;
        if (!settled) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(awaited.question->deadline - now).count();
            delayMs = static_cast<unsigned>(std::clamp<long long>(left, 1, lookAtLeastEveryMs));
        }
        SetTimer(window_.get(), lookTimer, delayMs, nullptr);
        return;
    }
}

}  // namespace ui

int seams::questionWorkersRunning() { return ui::questionThreads; }
