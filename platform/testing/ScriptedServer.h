// A one-connection HTTP server on loopback for tests: it records the request's bytes
// and plays a scripted answer, piece by piece, with pauses where asked, and if asked
// goes on sending without end. Also a listener whose connection queue is full.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Owners.h"
#include "platform/WindowsTypes.h"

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
    // After the answer, sends flood(0), flood(1), ... for as long as the client reads.
    using Flood = std::function<std::string(std::size_t)>;
    ScriptedServer(std::vector<Piece> answer, Flood flood, int port = 0);
    ~ScriptedServer();

    int port() const { return port_; }
    std::string address(const std::string& path) const;
    // The request as received (complete once the exchange is over).
    std::string request() const;
    int connections() const { return connections_; }
    // Bytes of the answer and the flood sent so far.
    std::uint64_t bytesSent() const { return bytesSent_; }

private:
    void serve();
    bool sendAll(NativeSocket client, const std::string& bytes);

    std::vector<Piece> answer_;
    bool closeAfter_;
    Flood flood_;
    std::atomic<std::uint64_t> bytesSent_{0};
    int port_ = 0;
    owners::OwnedSocket listener_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::string request_;
    std::thread thread_;
};

// A loopback listener that accepts no one, its connection queue filled by connections
// of its own: a further connection attempt gets no answer at all, as from a site whose
// queue is full or an address that drops packets.
class FullBacklogListener {
public:
    explicit FullBacklogListener(int port = 0);
    ~FullBacklogListener();
    FullBacklogListener(const FullBacklogListener&) = delete;
    FullBacklogListener& operator=(const FullBacklogListener&) = delete;

    std::string address(const std::string& path) const;
    // Whether a probe connection, made after the queue was filled, stayed unanswered.
    bool full() const { return full_; }

    // Lets one connection attempt in late: after afterMs it empties its queue, so that an
    // attempt made meanwhile gets in at its next retry (the system retries after about
    // 1 s, then 3 s), and plays the answer to that connection as a ScriptedServer does.
    // Its own unanswered attempts are dropped at once, so that none of them takes the place.
    void admitOneLater(int afterMs, std::vector<ScriptedServer::Piece> answer);
    // Seconds from admitOneLater to the late connection's arrival; negative until then.
    double admittedAfterSeconds() const { return admittedAfter_; }

private:
    void admitAndAnswer(int afterMs, std::vector<ScriptedServer::Piece> answer);

    int port_ = 0;
    owners::OwnedSocket listener_;
    // Declared in the reverse of their closing: the queued connections first, the listener last.
    std::vector<owners::OwnedSocket> unanswered_;
    std::vector<owners::OwnedSocket> queued_;
    bool full_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<double> admittedAfter_{-1};
    std::thread admitter_;
};

// A loopback port that nothing listens on.
int unusedPort();

// The port of a site address "http://host:port".
int portOf(const std::string& site);

}  // namespace wine_test
