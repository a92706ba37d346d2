// The machine's own host name and the IPv4 addresses a host name resolves to.
#pragma once

#include "Text.h"

// Starts Windows Sockets once for the whole program.
void ensureWinsock();

Text localHostName();
// Tests resolve a name of their choosing in place of the machine's own; an empty name
// goes back to the machine's own.
void overrideLocalHostName(const Text& name);

// The addresses in the order the system's resolution gives them, as dotted text.
// A failure raises a SocketError; a name without addresses gives an empty list.
StringList resolveIPv4(const Text& hostName);
