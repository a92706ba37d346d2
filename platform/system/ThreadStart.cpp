/*
 * Starts detached threads and turns a start failure into the program's error; while any refusal
 * object exists, every start fails.
 */
#include "ThreadStart.h"
#include "ThreadStartSeam.h"

#include <atomic>
#include <system_error>
#include <thread>

#include "platform/Text.h"

namespace {

std::atomic<int> refusals{0};

}  // namespace

void startDetachedThread(std::function<void()> work)
{
    try {
        // Refusals are counted, so nested refusal objects keep starts failing until the last one
        // ends.
        if (refusals > 0) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        std::thread(std::move(work)).detach();
    } catch (const std::system_error& error) {
        throw Error(Text("Thread creation error: ") + error.what());
    }
}

seams::RefuseThreadStarts::RefuseThreadStarts() { ++refusals; }

seams::RefuseThreadStarts::~RefuseThreadStarts() { --refusals; }
