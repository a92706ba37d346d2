#include "ScriptedServer.h"

#include <winsock2.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/system/HostLookup.h"

namespace wine_test {

namespace {

// A test whose server could not listen would talk to whatever holds the port, or to
// nothing, and fail far from the cause: it stops here, naming the port.
[[noreturn]] void cannotListen(int port, const char* step)
{
    int error = WSAGetLastError();
    std::string message = "the test's server cannot listen on 127.0.0.1:" + std::to_string(port) + " (" + step +
                          " failed, WSA error " + std::to_string(error) + ")";
    // Wine reports a port that another socket listens on as WSAEACCES, Windows as
    // WSAEADDRINUSE or, for a port held exclusively, WSAEACCES.
    if (port != 0 && (error == WSAEADDRINUSE || error == WSAEACCES))
        message += ": another program holds the port; stop it, or build with TRELVIX_LOOPBACK_PORT set to a free port";
    std::fprintf(stderr, "%s\n", message.c_str());
    throw std::runtime_error(message);
}

owners::OwnedSocket listenOn(int port, int& boundPort, int backlog = 4)
{
    ensureWinsock();
    owners::OwnedSocket s(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!s) cannotListen(port, "socket");
    // Only for a port's connections still closing from an earlier test; under Wine this
    // does not let two listeners share a port.
    BOOL reuse = TRUE;
    setsockopt(s.get(), SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof(reuse));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(s.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) cannotListen(port, "bind");
    if (listen(s.get(), backlog) != 0) cannotListen(port, "listen");
    int length = sizeof(address);
    getsockname(s.get(), reinterpret_cast<sockaddr*>(&address), &length);
    boundPort = ntohs(address.sin_port);
    return s;
}

bool readable(SOCKET s, int milliseconds)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
    return select(0, &set, nullptr, nullptr, &wait) > 0;
}

bool writable(SOCKET s, int milliseconds)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
    return select(0, nullptr, &set, nullptr, &wait) > 0;
}

// Starts a connection to the loopback port; true when it was made within the time.
bool connectWithin(SOCKET s, int port, int milliseconds)
{
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return true;
    return WSAGetLastError() == WSAEWOULDBLOCK && writable(s, milliseconds);
}

}  // namespace

ScriptedServer::ScriptedServer(std::vector<Piece> answer, bool closeAfter, int port)
    : answer_(std::move(answer)), closeAfter_(closeAfter)
{
    listener_ = listenOn(port, port_);
    thread_ = std::thread([this] { serve(); });
}

ScriptedServer::ScriptedServer(std::vector<Piece> answer, Flood flood, int port)
    : answer_(std::move(answer)), closeAfter_(true), flood_(std::move(flood))
{
    listener_ = listenOn(port, port_);
    thread_ = std::thread([this] { serve(); });
}

// Sends while the client takes it; false once the client is gone or the test ends.
bool ScriptedServer::sendAll(SOCKET s, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (stop_) return false;
        if (!writable(s, 20)) continue;
        int n = send(s, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
        bytesSent_ += static_cast<std::uint64_t>(n);
    }
    return true;
}

ScriptedServer::~ScriptedServer()
{
    stop_ = true;
    thread_.join();
}

std::string ScriptedServer::address(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string ScriptedServer::request() const { return request_; }

void ScriptedServer::serve()
{
    SOCKET listener = listener_.get();
    while (!stop_ && !readable(listener, 20)) {
    }
    if (stop_) return;
    owners::OwnedSocket accepted(accept(listener, nullptr, nullptr));
    SOCKET client = accepted.get();
    ++connections_;
    // The request: everything up to the empty line.
    char buffer[4096];
    while (request_.find("\r\n\r\n") == std::string::npos && !stop_) {
        if (!readable(client, 20)) continue;
        int got = recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request_.append(buffer, static_cast<std::size_t>(got));
    }
    bool open = true;
    for (const Piece& piece : answer_) {
        for (int waited = 0; waited < piece.pauseBeforeMs && !stop_; waited += 10) Sleep(10);
        if (stop_ || !(open = sendAll(client, piece.bytes))) break;
    }
    for (std::size_t i = 0; flood_ && open; ++i) open = sendAll(client, flood_(i));
    if (!closeAfter_) {
        // Keep the connection until the client closes it, or the test ends.
        while (!stop_) {
            if (!readable(client, 20)) continue;
            if (recv(client, buffer, sizeof(buffer), 0) <= 0) break;
        }
    }
    shutdown(client, SD_SEND);
}

FullBacklogListener::FullBacklogListener(int port)
{
    listener_ = listenOn(port, port_, 1);
    // The queue holds about as many connections as the backlog asks for; fill it until a
    // connection is no longer answered, then check once more that none is.
    for (int i = 0; i < 16 && !full_; ++i) {
        owners::OwnedSocket s(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        full_ = !connectWithin(s.get(), port_, 500);
        (full_ ? unanswered_ : queued_).push_back(std::move(s));
    }
    if (full_) {
        owners::OwnedSocket probe(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        full_ = !connectWithin(probe.get(), port_, 500);
        (full_ ? unanswered_ : queued_).push_back(std::move(probe));
    }
}

FullBacklogListener::~FullBacklogListener()
{
    stop_ = true;
    if (admitter_.joinable()) admitter_.join();
}

void FullBacklogListener::admitOneLater(int afterMs, std::vector<ScriptedServer::Piece> answer)
{
    unanswered_.clear();
    admitter_ = std::thread([this, afterMs, answer = std::move(answer)] { admitAndAnswer(afterMs, answer); });
}

void FullBacklogListener::admitAndAnswer(int afterMs, std::vector<ScriptedServer::Piece> answer)
{
    auto start = std::chrono::steady_clock::now();
    for (int waited = 0; waited < afterMs && !stop_; waited += 10) Sleep(10);
    // Our own connections are known by their local ports.
    std::vector<u_short> ownPorts;
    for (const owners::OwnedSocket& s : queued_) {
        sockaddr_in local{};
        int length = sizeof(local);
        getsockname(s.get(), reinterpret_cast<sockaddr*>(&local), &length);
        ownPorts.push_back(local.sin_port);
    }
    SOCKET listener = listener_.get();
    owners::OwnedSocket late;
    while (!stop_ && !late) {
        if (!readable(listener, 20)) continue;
        sockaddr_in peer{};
        int length = sizeof(peer);
        owners::OwnedSocket s(accept(listener, reinterpret_cast<sockaddr*>(&peer), &length));
        if (!s) continue;
        bool own = false;
        for (u_short p : ownPorts) own = own || p == peer.sin_port;
        if (own) queued_.push_back(std::move(s));  // closed with the others
        else late = std::move(s);
    }
    if (!late) return;
    admittedAfter_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
        if (!readable(late.get(), 20)) continue;
        int got = recv(late.get(), buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    for (const ScriptedServer::Piece& piece : answer) {
        for (int waited = 0; waited < piece.pauseBeforeMs && !stop_; waited += 10) Sleep(10);
        if (stop_ || send(late.get(), piece.bytes.data(), static_cast<int>(piece.bytes.size()), 0) <= 0) break;
    }
    while (!stop_ && !(readable(late.get(), 20) && recv(late.get(), buffer, sizeof(buffer), 0) <= 0)) {
    }
}

std::string FullBacklogListener::address(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int unusedPort()
{
    int port = 0;
    listenOn(0, port);  // closed again at once: nothing listens there now
    return port;
}

}  // namespace wine_test

namespace wine_test {

int portOf(const std::string& site) { return std::stoi(site.substr(site.rfind(':') + 1)); }

}  // namespace wine_test
