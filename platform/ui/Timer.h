// A timer: a hidden window and one system timer. Switching it on starts its period
// afresh; its handler runs on the user-interface thread, also while a message box is
// open, and an error in it is shown in the error box.
#pragma once

#include <functional>

#include "platform/Owners.h"

namespace seams {
void holdAllTicks(bool hold);  // TimerSeam.h
}  // namespace seams

namespace ui {

class Timer {
public:
    explicit Timer(unsigned intervalMs);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    unsigned interval() const { return interval_; }

    std::function<void()> onTimer;
    int tag = 0;  // the free integer every component carries

    void tick();  // what the system timer calls

private:
    friend void seams::holdAllTicks(bool hold);
    void arm();

    unsigned interval_;
    bool enabled_ = false;
    owners::OwnedWindow window_;  // last, so that it goes before what its messages use
};

}  // namespace ui
