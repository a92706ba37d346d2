// The name lookup against a real resolver that answers late or never (the test DNS
// server; run in the stage dns): the wait ends at the deadline with
// the error the system gives when its resolver gives up, and an answer in time is used.
#include "HostLookup.h"

#include <gtest/gtest.h>

#include "HostLookupSeam.h"
#include "SocketError.h"
#include "sysinfo/IntranetAddress.h"
#include "platform/testing/TestResolver.h"

using Clock = std::chrono::steady_clock;

TEST(NameLookupUnderTestResolver, EndsAtTheDeadlineOrWithTheAnswerGivenBefore)
{
    ASSERT_TRUE(wine_test::underTestResolver()) << "run in the stage dns";
    const Text gaveUp = socketErrorMessage(11002);
    struct Case {
        const char* name;
        int deadlineMs;
        StringList addresses;
        Text error;
        double atLeastSeconds, atMostSeconds;
    };
    const Case cases[] = {
        {wine_test::deadName, 2000, {}, gaveUp, 1.9, 3.0},
        {wine_test::slowName, 1000, {}, gaveUp, 0.9, 2.0},  // too late for this deadline
        {wine_test::slowName, 5000, {"127.0.0.1"}, "", wine_test::slowLookupSeconds - 0.2, 4.5},
        {"localhost", 2000, {"127.0.0.1"}, "", 0.0, 1.0},  // from /etc/hosts, at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(c.deadlineMs) + " ms");
        StringList addresses;
        Text error;
        auto start = Clock::now();
        try {
            addresses = resolveIPv4Before(c.name, start + std::chrono::milliseconds(c.deadlineMs));
        } catch (const Error& e) {
            error = e.message();
        }
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("[ lookup   ] %s within %d ms: %.3f s\n", c.name, c.deadlineMs, seconds);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(std::vector<Text>(addresses.begin(), addresses.end()),
                  std::vector<Text>(c.addresses.begin(), c.addresses.end()));
        EXPECT_GE(seconds, c.atLeastSeconds);
        EXPECT_LE(seconds, c.atMostSeconds);
    }
}

// The machine's own name is looked up as the site's is: a resolver that never answers
// ends the start-up's address step at 5 s, with the error the system gives when it gives up.
TEST(NameLookupUnderTestResolver, TheMachinesOwnNameIsBoundedAtFiveSeconds)
{
    ASSERT_TRUE(wine_test::underTestResolver()) << "run in the stage dns";
    seams::LocalHostNameOverride name(wine_test::deadName);
    auto start = Clock::now();
    Text error;
    try {
        intranetAddress();
    } catch (const Error& e) {
        error = e.message();
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("[ lookup   ] the machine's own name, never answered: %.3f s\n", seconds);
    EXPECT_EQ(error, socketErrorMessage(11002));
    EXPECT_GE(seconds, 4.9);
    EXPECT_LE(seconds, 6.5);
}
