/*
 * Gives the local date from the system clock, or a fixed date when fixToday or a live
 * seams::FixedToday has set one.
 */
#include "Clock.h"

#include "ClockSeam.h"

#include "platform/Win32.h"

namespace {
std::optional<CalendarDate> fixedDate;
}  // namespace

CalendarDate today()
{
    if (fixedDate) return *fixedDate;
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

void fixToday(const CalendarDate& date) { fixedDate = date; }

// Keeps the date before, or none, so nested seams put back each earlier date in turn.
seams::FixedToday::FixedToday(const CalendarDate& date) : before_(fixedDate) { fixedDate = date; }

seams::FixedToday::~FixedToday() { fixedDate = before_; }
