#include "IntranetAddress.h"

#include "platform/HostLookup.h"

Text intranetAddress() { return firstAddress(resolveIPv4(localHostName())); }
