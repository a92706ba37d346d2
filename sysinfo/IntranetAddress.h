// The machine's intranet address: the first IPv4 address its own host name resolves to.
#pragma once

#include "platform/Text.h"

// How long the lookup of the machine's own name may take, as the site's may: a name not
// in the hosts file goes to the resolver, which may never answer.
constexpr int intranetLookupMs = 5000;

// Raises "Socket Error # ..." when the name does not resolve ("Socket Error # 11002"
// when it has not within intranetLookupMs), and "List index out of bounds (0)" when it
// resolves to no address.
Text intranetAddress();

// The address shown for what the resolution gave: the first, whatever adapter it is on.
inline const Text& firstAddress(const StringList& resolved) { return resolved.at(0); }
