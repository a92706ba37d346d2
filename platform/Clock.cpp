/*
 * Gives the local date from the system clock, or the date set by fixToday once it has been called.
 */
#include "Clock.h"

#include "Win32.h"

namespace {
bool fixed = false;
CalendarDate fixedDate;
}  // namespace

CalendarDate today()
{
    if (fixed) return fixedDate;
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

void fixToday(const CalendarDate& date)
{
    fixed = true;
    fixedDate = date;
}
