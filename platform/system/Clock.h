// The local calendar date, read through one place that tests can set.
#pragma once

#include <optional>

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    bool operator==(const CalendarDate&) const = default;
};

CalendarDate today();

// From now on today() gives this date instead of the system's (test builds).
void fixToday(const CalendarDate& date);

// For tests: while it lives today() gives this date; the date before comes back after.
class FixedToday {
public:
    explicit FixedToday(const CalendarDate& date);
    ~FixedToday();
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

private:
    std::optional<CalendarDate> before_;
};
