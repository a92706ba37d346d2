// A test seam: only tests include a ...Seam.h, and everything in one is in namespace
// seams, so a reader sees at once what exists only for them.
#pragma once

namespace seams {

// While it lives, no thread can be started, as when the system has no room for another.
class RefuseThreadStarts {
public:
    RefuseThreadStarts();
    ~RefuseThreadStarts();
    RefuseThreadStarts(const RefuseThreadStarts&) = delete;
    RefuseThreadStarts& operator=(const RefuseThreadStarts&) = delete;
};

}  // namespace seams
