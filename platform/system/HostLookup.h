// The machine's own host name and the IPv4 addresses a host name resolves to.
#pragma once

#include <chrono>
#include <optional>

#include "platform/Text.h"

// Starts Windows Sockets once for the whole program.
void ensureWinsock();

Text localHostName();

// Tests can change the name: HostLookupSeam.h.

// The addresses in the order the system's resolution gives them, as dotted text.
// A failure raises a SocketError; a name without addresses gives an empty list.
StringList resolveIPv4(const Text& hostName);

// The same, waiting no later than the deadline: a resolver that has not answered by then
// is given up as the system gives it up, "Socket Error # 11002". The system call takes no
// time-out, so it goes on in the background until it ends by itself, and its answer is
// dropped.
StringList resolveIPv4Before(const Text& hostName, std::chrono::steady_clock::time_point deadline);
