// The machine's intranet address: the first IPv4 address its own host name resolves to.
#pragma once

#include "platform/Text.h"

// Raises "Socket Error # ..." when the name does not resolve, and
// "List index out of bounds (0)" when it resolves to no address.
Text intranetAddress();

// The address shown for what the resolution gave: the first, whatever adapter it is on.
inline const Text& firstAddress(const StringList& resolved) { return resolved.at(0); }
