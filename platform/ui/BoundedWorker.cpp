#include "BoundedWorker.h"

#include <mutex>

#include "Application.h"
#include "platform/system/DpiAwareness.h"
#include "platform/system/ThreadStart.h"
#include "platform/Win32.h"

namespace ui {

// What the worker thread and this object share: the worker may outlive the object.
struct BoundedWorker::Shared {
    std::mutex lock;
    HWND window = nullptr;  // where the worker reports; null once the object has gone
    bool running = false;
};

namespace {

const UINT workEnded = WM_APP;

LRESULT CALLBACK workerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* worker = messageWindowOwner<BoundedWorker>(window);
    if (worker && (message == workEnded || message == WM_TIMER)) {
        worker->reported(static_cast<unsigned>(wParam), message == workEnded && lParam != 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

BoundedWorker::BoundedWorker() : shared_(std::make_shared<Shared>()) {}

BoundedWorker::~BoundedWorker()
{
    {
        std::lock_guard<std::mutex> hold(shared_->lock);
        shared_->window = nullptr;
    }
}

bool BoundedWorker::busy() const
{
    std::lock_guard<std::mutex> hold(shared_->lock);
    return shared_->running;
}

void BoundedWorker::run(std::function<void()> work, unsigned timeMs, std::function<void(bool ended)> finished)
{
    if (busy()) {
        finished(false);
        return;
    }
    // Its window is made at the first work rather than at start-up.
    if (!window_) {
        window_ = OwnedWindow(createMessageWindow(L"TBoundedWorkerWindow", workerWindowProc, this));
        std::lock_guard<std::mutex> hold(shared_->lock);
        shared_->window = window_.get();
    }
    // Earlier work that ended but whose report is still queued: that report is dropped.
    if (ticket_) KillTimer(window_.get(), ticket_);
    static unsigned lastTicket = 0;
    unsigned ticket = ++lastTicket ? lastTicket : ++lastTicket;  // never 0
    DPI_AWARENESS_CONTEXT context = currentDpiContext();
    {
        std::lock_guard<std::mutex> hold(shared_->lock);
        shared_->running = true;
    }
    try {
        startDetachedThread([shared = shared_, work = std::move(work), ticket, context] {
            ThreadDpiAwareness sameAsTheCaller(context);
            bool completed = true;
            try {
                work();
            } catch (...) {  // out of memory on the way: reported as not ended, never half a result
                completed = false;
            }
            std::lock_guard<std::mutex> hold(shared->lock);
            shared->running = false;
            if (shared->window) PostMessageW(shared->window, workEnded, ticket, completed ? 1 : 0);
        });
    } catch (const Error&) {  // no thread: nothing runs
        std::lock_guard<std::mutex> hold(shared_->lock);
        shared_->running = false;
        throw;
    }
    ticket_ = ticket;
    finished_ = std::move(finished);
    SetTimer(window_.get(), ticket, timeMs, nullptr);
}

void BoundedWorker::reported(unsigned ticket, bool ended)
{
    KillTimer(window_.get(), ticket);
    if (ticket != ticket_) return;  // work whose time was up, or a timer already killed
    ticket_ = 0;
    if (ended) std::lock_guard<std::mutex> seeWhatTheWorkWrote(shared_->lock);  // it wrote before letting go
    std::function<void(bool)> finished = std::move(finished_);
    finished_ = nullptr;
    Application::instance().guard([&] { finished(ended); }, this);
}

}  // namespace ui
