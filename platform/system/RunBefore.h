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

#include "ThreadStart.h"
#include "platform/Text.h"

// The work's result, or nothing when the deadline came first. Work that is still running
// then is not stopped: it finishes on its thread and its result is dropped. The thread
// and the waiter share ownership of the work and of the place its result goes, so a
// thread that outlives the wait touches nothing of the caller's; work must therefore
// take everything it uses by value. An error the work raises in time is raised here, as
// the program's error; a thread that cannot be started raises "Thread creation error: ".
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
        std::optional<Error> error;  // what the work raised instead of a result
    };
    auto shared = std::make_shared<Shared>(std::move(work));
    startDetachedThread([shared] {
        std::optional<Result> result;
        std::optional<Error> error;
        try {
            result = shared->work();
        } catch (const Error& raised) {
            error = raised;
        } catch (const std::exception& raised) {  // out of memory, a library's own error
            error = Error(raised.what());
        } catch (...) {
            error = Error("Unknown exception");
        }
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->result = std::move(result);
        shared->error = std::move(error);
        shared->finished.notify_all();
    });
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->finished.wait_until(lock, deadline, [&] { return shared->result || shared->error; });
    if (shared->error) throw *shared->error;
    return std::move(shared->result);
}
