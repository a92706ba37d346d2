// Our HTTP client on Windows Sockets: direct TCP to the site's first IPv4 address, the
// request in one piece, the answer read by readAnswer. Redirects are never followed.
#pragma once

#include <cstdint>

#include "HttpMessage.h"

class HttpClient {
public:
    // Once connected, the whole exchange must end within this time ("Read Timeout").
    static constexpr int exchangeMs = 10000;

    HttpClient() = default;
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The body of a successful answer; raises an error for every other outcome.
    Text get(const Text& address);

    // Cookies the server set; held for the run, never sent and never written anywhere.
    const StringList& cookies() const { return cookies_; }
    bool connected() const { return socket_ != noSocket; }

private:
    static constexpr std::uintptr_t noSocket = ~std::uintptr_t{0};
    void connect(const HttpAddress& address);
    void close();

    std::uintptr_t socket_ = noSocket;
    Text connectedHost_;
    int connectedPort_ = 0;
    StringList cookies_;
};
