// Our HTTP client on Windows Sockets: direct TCP to the site's first IPv4 address, the
// request in one piece, the answer read by readAnswer. Redirects are never followed.
#pragma once

#include <chrono>

#include "HttpMessage.h"
#include "platform/Owners.h"

class HttpClient {
public:
    // The whole fetch, from the start of the site's name lookup to the last byte of the
    // answer, must end within this time: a name not resolved by then is "Socket Error
    // # 11002", a connection not made by then "Socket Error # 10060", an answer not
    // complete by then "Read Timeout". Nothing shows while the fetch runs, and the banner
    // is worth no longer a wait.
    static constexpr int fetchMs = 5000;

    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The body of a successful answer; raises an error for every other outcome.
    Text get(const Text& address);

    // Cookies the server set; held for the run, never sent and never written anywhere.
    const StringList& cookies() const { return cookies_; }
    bool connected() const { return bool(socket_); }

private:
    // Opens a connection to the address unless one is open, all before the deadline.
    void connect(const HttpAddress& address, std::chrono::steady_clock::time_point deadline);
    void close();

    owners::OwnedSocket socket_;
    Text connectedHost_;
    int connectedPort_ = 0;
    StringList cookies_;
};
