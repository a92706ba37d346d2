// A fetch through the HTTP client as the tests of its bounds take it: what it gave, or the
// message of the error it raised, and how long it took.
#pragma once

#include <string>

class HttpClient;

namespace wine_test {

struct TimedFetch {
    std::string body;
    std::string error;  // empty when the fetch gave a body
    double seconds = 0;
};

TimedFetch timedFetch(HttpClient& client, const std::string& address);

}  // namespace wine_test
