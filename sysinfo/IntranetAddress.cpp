#include "IntranetAddress.h"

#include "platform/system/HostLookup.h"

Text intranetAddress() { return firstAddress(resolveIPv4(localHostName())); }
