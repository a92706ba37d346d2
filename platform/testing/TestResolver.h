// The names the test DNS server (scripts/test-resolver.py) knows, for tests run under it
// in the test stage dns (scripts/lib/test-resolver.sh). Neither name is in /etc/hosts.
#pragma once

namespace wine_test {

// Never answered, as by a resolver that is down.
inline constexpr const char* deadName = "dead-dns.trelvix.test";
// Answered with 127.0.0.1 after slowLookupSeconds.
inline constexpr const char* slowName = "slow-dns.trelvix.test";
inline constexpr double slowLookupSeconds = 3.0;

// Whether this process's resolver is that server: /etc/resolv.conf names a loopback
// address, which no ordinary system's does.
bool underTestResolver();

}  // namespace wine_test
