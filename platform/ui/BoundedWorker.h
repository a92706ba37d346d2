// Work that may wait on another program, done on a worker thread so that the
// user-interface thread never waits with it: its end is reported back on the
// user-interface thread, or, once its time is up, that it did not end in time. One piece
// of work at a time: work that never ends holds one thread, not one per request.
#pragma once

#include <functional>
#include <memory>

#include "platform/Owners.h"

namespace ui {

class BoundedWorker {
public:
    BoundedWorker();
    ~BoundedWorker();
    BoundedWorker(const BoundedWorker&) = delete;
    BoundedWorker& operator=(const BoundedWorker&) = delete;

    // Runs work on a worker thread, with the calling thread's DPI awareness, then calls
    // finished(true) on this thread from its message loop; finished(false) instead when
    // timeMs pass first. While earlier work still runs, also past its time, nothing starts
    // and finished(false) is called at once. Whatever work writes must be its own (held
    // by the work itself): work that runs on past its time finishes unobserved. An error
    // in finished is shown in the error box. Earlier work that has ended but whose end has
    // not been reported yet is reported no more.
    void run(std::function<void()> work, unsigned timeMs, std::function<void(bool ended)> finished);

    // True while work runs, also past its time.
    bool busy() const;

    // What the worker window's messages call.
    void reported(unsigned ticket, bool ended);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    unsigned ticket_ = 0;  // of the work whose end is awaited; 0 for none
    std::function<void(bool)> finished_;
    OwnedWindow window_;  // last, so that it goes before what its messages use
};

}  // namespace ui
