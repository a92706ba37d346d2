// The host name tests put in place of the machine's own, and what comes back after.
#include "HostLookup.h"
#include "platform/system/HostLookupSeam.h"

#include <gtest/gtest.h>

TEST(LocalHostNameOverride, GivesItsNameWhileItLivesAndTheNameBeforeAfter)
{
    Text own = localHostName();
    ASSERT_FALSE(own.empty());
    {
        seams::LocalHostNameOverride outer("localhost");
        {
            seams::LocalHostNameOverride inner("no-such-host.invalid");
            EXPECT_EQ(localHostName(), "no-such-host.invalid");
        }
        EXPECT_EQ(localHostName(), "localhost");
    }
    EXPECT_EQ(localHostName(), own);
}
