#include "HttpClient.h"

#include <winsock2.h>

#include <chrono>

#include "platform/system/HostLookup.h"
#include "platform/system/SocketError.h"

namespace {

using Clock = std::chrono::steady_clock;

// The time left until deadline, for select; false when none is left.
bool timeLeft(Clock::time_point deadline, timeval& wait)
{
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    wait = {static_cast<long>(left / 1000000), static_cast<long>(left % 1000000)};
    return true;
}

// Reads from the socket, each read waiting no longer than the time left. The deadline
// is checked again once a read has returned, so it holds whatever the server sends
// and however fast it sends it.
class SocketSource final : public ByteSource {
public:
    SocketSource(SOCKET socket, Clock::time_point deadline) : socket_(socket), deadline_(deadline) {}

    std::size_t read(char* buffer, std::size_t size) override
    {
        timeval wait{};
        if (!timeLeft(deadline_, wait)) throw Error("Read Timeout");
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket_, &readable);
        int ready = select(0, &readable, nullptr, nullptr, &wait);
        if (ready == SOCKET_ERROR) throw SocketError(WSAGetLastError());
        if (ready == 0) throw Error("Read Timeout");
        int got = recv(socket_, buffer, static_cast<int>(size), 0);
        if (got == SOCKET_ERROR) throw SocketError(WSAGetLastError());
        if (Clock::now() >= deadline_) throw Error("Read Timeout");
        return static_cast<std::size_t>(got);
    }

    void limitTo(int milliseconds) override
    {
        deadline_ = std::min(deadline_, Clock::now() + std::chrono::milliseconds(milliseconds));
    }

private:
    SOCKET socket_;
    Clock::time_point deadline_;
};

void setBlocking(SOCKET socket, bool blocking)
{
    u_long nonBlocking = blocking ? 0 : 1;
    if (ioctlsocket(socket, FIONBIO, &nonBlocking) == SOCKET_ERROR) throw SocketError(WSAGetLastError());
}

int pendingError(SOCKET socket)
{
    int code = 0;
    int length = sizeof(code);
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&code), &length) == SOCKET_ERROR)
        return WSAGetLastError();
    return code;
}

// Connects without waiting past the deadline: a peer whose connection queue is full,
// or an address that drops packets, would otherwise hold us for the system's own
// connect time-out (minutes under Wine). A connection not made in time gives the
// error the system gives for it. The socket is left in blocking mode.
void connectBefore(SOCKET socket, const sockaddr_in& peer, Clock::time_point deadline)
{
    setBlocking(socket, false);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == SOCKET_ERROR) {
        int code = WSAGetLastError();
        if (code != WSAEWOULDBLOCK) throw SocketError(code);
        // Windows shows a failed attempt in the except set, others as writable with an
        // error pending: SO_ERROR tells either way.
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_SET(socket, &writable);
        FD_ZERO(&failed);
        FD_SET(socket, &failed);
        timeval wait{};
        if (!timeLeft(deadline, wait)) throw SocketError(WSAETIMEDOUT);
        int ready = select(0, nullptr, &writable, &failed, &wait);
        if (ready == SOCKET_ERROR) throw SocketError(WSAGetLastError());
        if (ready == 0) throw SocketError(WSAETIMEDOUT);
        if (int error = pendingError(socket)) throw SocketError(error);
        if (FD_ISSET(socket, &failed)) throw SocketError(WSAECONNREFUSED);
    }
    setBlocking(socket, true);
}

void sendAll(SOCKET socket, const Text& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        int n = send(socket, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (n == SOCKET_ERROR) throw SocketError(WSAGetLastError());
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

void HttpClient::close() { socket_.reset(); }

void HttpClient::connect(const HttpAddress& address, Clock::time_point deadline)
{
    if (connected() && connectedHost_ == address.host && connectedPort_ == address.port) return;
    close();
    Text ip = resolveIPv4Before(address.host, deadline).at(0);
    owners::OwnedSocket s(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!s) throw SocketError(WSAGetLastError());
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<u_short>(address.port));
    peer.sin_addr.s_addr = inet_addr(ip.c_str());
    connectBefore(s.get(), peer, deadline);
    socket_ = std::move(s);
    connectedHost_ = address.host;
    connectedPort_ = address.port;
}

Text HttpClient::get(const Text& address)
{
    HttpAddress target = parseHttpAddress(address);
    ensureWinsock();
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(fetchMs);
    connect(target, deadline);
    try {
        sendAll(socket_.get(), buildGetRequest(target));
        SocketSource source(socket_.get(), deadline);
        HttpAnswer answer = readAnswer(source, cookies_);
        if (!answer.keepsConnection()) close();
        return answer.body;
    } catch (...) {
        close();  // the connection is in no known state after a failed exchange
        throw;
    }
}
