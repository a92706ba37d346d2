#include "HostLookup.h"
#include "HostLookupSeam.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>

#include "RunBefore.h"
#include "SocketError.h"

namespace {

std::optional<Text> overriddenHostName;

struct Lookup {
    int error = 0;  // the system's code, 0 for success
    StringList addresses;
};

// Looks the name up and copies out the answer, which the system keeps in a buffer of the
// calling thread only until that thread's next lookup.
Lookup lookUp(const Text& hostName)
{
    Lookup lookup;
    hostent* host = gethostbyname(hostName.c_str());
    if (!host) {
        lookup.error = WSAGetLastError();
        return lookup;
    }
    if (host->h_addrtype != AF_INET) return lookup;
    for (char** entry = host->h_addr_list; entry && *entry; ++entry) {
        in_addr address;
        std::memcpy(&address, *entry, sizeof(address));
        lookup.addresses.add(inet_ntoa(address));
    }
    return lookup;
}

StringList addressesOf(const Lookup& lookup)
{
    if (lookup.error) throw SocketError(lookup.error);
    return lookup.addresses;
}

// A name that is an address already ("127.0.0.1"): written in the dotted form the
// system's lookup would give back for it.
std::optional<Text> dottedAddressOf(const Text& hostName)
{
    in_addr address{};
    if (inet_pton(AF_INET, hostName.c_str(), &address) != 1) return std::nullopt;
    return Text(inet_ntoa(address));
}

}  // namespace

void ensureWinsock()
{
    static const bool started = [] {
        WSADATA data;
        int result = WSAStartup(MAKEWORD(2, 2), &data);
        if (result != 0) throw SocketError(result);
        return true;
    }();
    (void)started;
}

Text localHostName()
{
    if (overriddenHostName) return *overriddenHostName;
    ensureWinsock();
    char name[256] = {};
    if (gethostname(name, sizeof(name)) != 0) throw SocketError(WSAGetLastError());
    return name;
}

seams::LocalHostNameOverride::LocalHostNameOverride(const Text& name) : before_(overriddenHostName)
{
    overriddenHostName = name;
}

seams::LocalHostNameOverride::~LocalHostNameOverride() { overriddenHostName = before_; }

StringList resolveIPv4(const Text& hostName)
{
    ensureWinsock();
    return addressesOf(lookUp(hostName));
}

StringList resolveIPv4Before(const Text& hostName, std::chrono::steady_clock::time_point deadline)
{
    ensureWinsock();
    // An address needs no resolver, so no thread to bound it: a thread is the largest
    // part of the fetch's memory at start (1.5 MiB under Wine).
    if (std::optional<Text> address = dottedAddressOf(hostName)) {
        StringList addresses;
        addresses.add(*address);
        return addresses;
    }
    // The lookup thread gets its own copy of the name.
    std::optional<Lookup> lookup = runBefore(deadline, [hostName] { return lookUp(hostName); });
    if (!lookup) throw SocketError(WSATRY_AGAIN);
    return addressesOf(*lookup);
}
