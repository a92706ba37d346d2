// Runs a piece of work on a thread of its own and waits for its result no later than a
// deadline: for a system call that takes no time-out of its own (the name lookup). No
// Windows header here: this builds natively too.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

// The work's result, or nothing when the deadline came first. Work that is still running
// then is not stopped: it finishes on its thread and its result is dropped. The thread
// and the waiter share ownership of the work and of the place its result goes, so a
// thread that outlives the wait touches nothing of the caller's; work must therefore
// take everything it uses by value.
template <class Work>
auto runBefore(std::chrono::steady_clock::time_point deadline, Work work) -> std::optional<decltype(work())>
{
    using Result = decltype(work());
    struct Shared {
        explicit Shared(Work w) : work(std::move(w)) {}
        Work work;
        std::mutex mutex;
        std::condition_variable finished;
        std::optional<Result> result;
    };
    auto shared = std::make_shared<Shared>(std::move(work));
    std::thread([shared] {
        Result result = shared->work();
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->result = std::move(result);
        shared->finished.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->finished.wait_until(lock, deadline, [&] { return shared->result.has_value(); });
    return std::move(shared->result);
}
