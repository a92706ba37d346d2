// A seam for the failure paths of window creation: while the object lives, the next
// window this thread creates is refused by the window system itself (a computer-based
// training hook that vetoes the creation), so CreateWindowEx returns null as it does
// when the system is out of resources. Later creations go through.
#pragma once

namespace wine_test {

class FailNextWindowCreation {
public:
    FailNextWindowCreation();
    ~FailNextWindowCreation();
    FailNextWindowCreation(const FailNextWindowCreation&) = delete;
    FailNextWindowCreation& operator=(const FailNextWindowCreation&) = delete;

    // True once a creation was refused: a test that never reached one proves nothing.
    bool refused() const;
};

}  // namespace wine_test
