// A test seam: only tests (and the benchmarks that drive the program by hand) include a
// ...Seam.h, and everything in one is in namespace seams, so a reader sees at once what
// exists only for them.
#pragma once

#include <optional>

#include "Clock.h"

namespace seams {

// While it lives today() gives this date; the date before comes back after.
class FixedToday {
public:
    explicit FixedToday(const CalendarDate& date);
    ~FixedToday();
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

private:
    std::optional<CalendarDate> before_;
};

}  // namespace seams
