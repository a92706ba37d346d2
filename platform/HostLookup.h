// The machine's own host name and the IPv4 addresses a host name resolves to.
#pragma once

#include <optional>

#include "Text.h"

// Starts Windows Sockets once for the whole program.
void ensureWinsock();

Text localHostName();

// For tests: while it lives localHostName() gives this name instead of the machine's
// own; the name before comes back after.
class LocalHostNameOverride {
public:
    explicit LocalHostNameOverride(const Text& name);
    ~LocalHostNameOverride();
    LocalHostNameOverride(const LocalHostNameOverride&) = delete;
    LocalHostNameOverride& operator=(const LocalHostNameOverride&) = delete;

private:
    std::optional<Text> before_;
};

// The addresses in the order the system's resolution gives them, as dotted text.
// A failure raises a SocketError; a name without addresses gives an empty list.
StringList resolveIPv4(const Text& hostName);
