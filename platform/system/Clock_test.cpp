// The date tests fix, and what comes back after.
#include "Clock.h"
#include "platform/system/ClockSeam.h"

#include <gtest/gtest.h>

TEST(FixedToday, GivesItsDateWhileItLivesAndTheDateBeforeAfter)
{
    CalendarDate system = today();
    {
        seams::FixedToday outer({2013, 10, 1});
        {
            seams::FixedToday inner({2013, 10, 9});
            EXPECT_EQ(today(), (CalendarDate{2013, 10, 9}));
        }
        EXPECT_EQ(today(), (CalendarDate{2013, 10, 1}));
    }
    EXPECT_EQ(today(), system);  // the system's again (unless midnight came meanwhile)
}
