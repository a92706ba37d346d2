/*
 * Resolves the machine's own host name to IPv4 addresses under a deadline of intranetLookupMs from
 * now, and returns the first one.
 */
#include "IntranetAddress.h"

#include <chrono>

#include "platform/system/HostLookup.h"

Text intranetAddress()
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(intranetLookupMs);
    return firstAddress(resolveIPv4Before(localHostName(), deadline));
}
