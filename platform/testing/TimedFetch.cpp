/*
 * Times one GET through the client on a steady clock. It keeps the body, or the message of the
 * Error thrown instead, and the elapsed seconds in either case.
 */
#include "TimedFetch.h"

#include <chrono>

#include "platform/http/HttpClient.h"

namespace wine_test {

TimedFetch timedFetch(HttpClient& client, const std::string& address)
{
    using Clock = std::chrono::steady_clock;
    TimedFetch fetch;
    auto start = Clock::now();
    try {
        fetch.body = client.get(address);
    } catch (const Error& e) {
        fetch.error = e.message();
    }
    fetch.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return fetch;
}

}  // namespace wine_test
