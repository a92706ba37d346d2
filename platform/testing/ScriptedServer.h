// A one-connection HTTP server on loopback for tests: it records the request's bytes
// and plays a scripted answer, piece by piece, with pauses where asked.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace wine_test {

class ScriptedServer {
public:
    struct Piece {
        std::string bytes;
        int pauseBeforeMs = 0;
    };
    // port 0: any free port. closeAfter: close once the answer is out, else wait for the
    // client to close.
    ScriptedServer(std::vector<Piece> answer, bool closeAfter, int port = 0);
    ~ScriptedServer();

    int port() const { return port_; }
    std::string address(const std::string& path) const;
    // The request as received (complete once the exchange is over).
    std::string request() const;
    int connections() const { return connections_; }

private:
    void serve();

    std::vector<Piece> answer_;
    bool closeAfter_;
    int port_ = 0;
    std::uintptr_t listener_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::string request_;
    std::thread thread_;
};

// A loopback port that nothing listens on.
int unusedPort();

// The port of a site address "http://host:port".
int portOf(const std::string& site);

}  // namespace wine_test
