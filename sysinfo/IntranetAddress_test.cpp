// The intranet address against the system's real resolver.
#include "sysinfo/IntranetAddress.h"

#include <gtest/gtest.h>

#include "platform/HostLookup.h"

namespace {

Text errorOf(const char* hostName)
{
    overrideLocalHostName(hostName);
    Text message;
    try {
        intranetAddress();
    } catch (const Error& e) {
        message = e.message();
    }
    overrideLocalHostName("");
    return message;
}

}  // namespace

TEST(IntranetAddress, IsTheFirstAddressTheMachinesOwnNameResolvesTo)
{
    StringList addresses = resolveIPv4(localHostName());
    ASSERT_GT(addresses.count(), 0);
    EXPECT_EQ(intranetAddress(), addresses.at(0));
    overrideLocalHostName("localhost");
    EXPECT_EQ(intranetAddress(), "127.0.0.1");
    overrideLocalHostName("");
}

TEST(IntranetAddress, AnUnknownNameIsASocketError)
{
    EXPECT_EQ(errorOf("no-such-host.invalid"), "Socket Error # 11001\r\nHost not found.");
}

TEST(IntranetAddress, IsTheFirstOfSeveralAndAnEmptyResolutionIsAListIndexError)
{
    EXPECT_EQ(firstAddress({"10.1.2.3", "192.168.1.5"}), "10.1.2.3");
    try {
        firstAddress({});
        FAIL() << "an empty resolution gave an address";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "List index out of bounds (0)");
    }
}
