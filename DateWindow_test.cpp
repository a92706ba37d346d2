#include "DateWindow.h"

#include <gtest/gtest.h>

TEST(DateWindow, CoversFirstToNinthOfOctober2013Only)
{
    struct Case {
        CalendarDate date;
        bool inside;
    };
    const Case cases[] = {
        {{2013, 10, 1}, true},  {{2013, 10, 9}, true},   {{2013, 10, 10}, false},
        {{2013, 9, 5}, false},  {{2012, 10, 5}, false},  {{2014, 10, 5}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(insideDateWindow(c.date), c.inside) << c.date.year << "-" << c.date.month << "-" << c.date.day;
}
