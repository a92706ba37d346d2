// The intranet address against the system's real resolver.
#include "sysinfo/IntranetAddress.h"

#include <gtest/gtest.h>

#include "platform/system/HostLookup.h"
#include "platform/system/HostLookupSeam.h"

namespace {

// Runs the lookup under a replaced local host name and returns the Error's message, or empty text
// if none is thrown. The override lasts only until the function returns.
Text errorOf(const char* hostName)
{
    seams::LocalHostNameOverride name(hostName);
    Text message;
    try {
        intranetAddress();
    } catch (const Error& e) {
        message = e.message();
    }
    return message;
}

}  // namespace

TEST(IntranetAddress, IsTheFirstAddressTheHostNameResolvesTo)
{
    // The real host name must resolve on this machine. Otherwise the checks below would fail
    // because of the environment, not the code.
    ASSERT_GT(resolveIPv4(localHostName()).count(), 0) << "the machine's own name resolves";
    seams::LocalHostNameOverride name("localhost");
    EXPECT_EQ(intranetAddress(), "127.0.0.1");
}

TEST(IntranetAddress, AnUnknownNameIsASocketError)
{
    // The .invalid domain never resolves, so the resolver's "host not found" error comes back as
    // text.
    EXPECT_EQ(errorOf("no-such-host.invalid"), "Socket Error # 11001\r\nHost not found.");
}

TEST(IntranetAddress, IsTheFirstOfSeveralAndAnEmptyResolutionIsAListIndexError)
{
    // firstAddress is given hand-made lists. The first entry wins whatever its range, and an empty
    // list raises the list-index Error through at(0).
    EXPECT_EQ(firstAddress({"10.1.2.3", "192.168.1.5"}), "10.1.2.3");
    try {
        firstAddress({});
        FAIL() << "an empty resolution gave an address";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "List index out of bounds (0)");
    }
}
