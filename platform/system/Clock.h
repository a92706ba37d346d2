// The local calendar date, read through one place that a build setting can fix (and tests
// too, through ClockSeam.h).
#pragma once

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    bool operator==(const CalendarDate&) const = default;
};

CalendarDate today();

// From now on today() gives this date instead of the system's (test builds).
void fixToday(const CalendarDate& date);
