/*
 * Starts Winsock once, gives the machine's host name or a test override, and resolves a name to
 * dotted IPv4 texts through gethostbyname. The override is one file-level optional that each
 * LocalHostNameOverride saves and restores, so nested overrides unwind in reverse order.
 */
#include "HostLookup.h"

#include <winsock2.h>

#include <cstring>

#include "SocketError.h"

namespace {
std::optional<Text> overriddenHostName;
}  // namespace

void ensureWinsock()
{
    // A function-local static runs the startup once. If it throws, the static stays uninitialised
    // and the next call tries again.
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

LocalHostNameOverride::LocalHostNameOverride(const Text& name) : before_(overriddenHostName)
{
    overriddenHostName = name;
}

LocalHostNameOverride::~LocalHostNameOverride() { overriddenHostName = before_; }

StringList resolveIPv4(const Text& hostName)
{
    ensureWinsock();
    hostent* host = gethostbyname(hostName.c_str());
    if (!host) throw SocketError(WSAGetLastError());
    StringList addresses;
    // A result of another address family gives an empty list, not an error.
    if (host->h_addrtype != AF_INET) return addresses;
    for (char** entry = host->h_addr_list; entry && *entry; ++entry) {
        in_addr address;
        std::memcpy(&address, *entry, sizeof(address));
        addresses.add(inet_ntoa(address));
    }
    return addresses;
}
