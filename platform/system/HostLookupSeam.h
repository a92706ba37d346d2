// A test seam: only tests (and the benchmarks that drive the program by hand) include a
// ...Seam.h, and everything in one is in namespace seams, so a reader sees at once what
// exists only for them.
#pragma once

#include <optional>

#include "platform/Text.h"

namespace seams {

// While it lives localHostName() gives this name instead of the machine's own; the name
// before comes back after.
class LocalHostNameOverride {
public:
    explicit LocalHostNameOverride(const Text& name);
    ~LocalHostNameOverride();
    LocalHostNameOverride(const LocalHostNameOverride&) = delete;
    LocalHostNameOverride& operator=(const LocalHostNameOverride&) = delete;

private:
    std::optional<Text> before_;
};

}  // namespace seams
