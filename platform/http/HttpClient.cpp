#include "HttpClient.h"

#include <winsock2.h>

#include <chrono>

#include "platform/HostLookup.h"
#include "platform/SocketError.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads from the socket, each read waiting no longer than the time left.
class SocketSource final : public ByteSource {
public:
    SocketSource(SOCKET socket, int milliseconds)
        : socket_(socket), deadline_(Clock::now() + std::chrono::milliseconds(milliseconds))
    {
    }

    std::size_t read(char* buffer, std::size_t size) override
    {
        auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline_ - Clock::now()).count();
        if (left <= 0) throw Error("Read Timeout");
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket_, &readable);
        timeval wait{static_cast<long>(left / 1000000), static_cast<long>(left % 1000000)};
        int ready = select(0, &readable, nullptr, nullptr, &wait);
        if (ready == SOCKET_ERROR) throw SocketError(WSAGetLastError());
        if (ready == 0) throw Error("Read Timeout");
        int got = recv(socket_, buffer, static_cast<int>(size), 0);
        if (got == SOCKET_ERROR) throw SocketError(WSAGetLastError());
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

HttpClient::~HttpClient() { close(); }

void HttpClient::close()
{
    if (socket_ != noSocket) closesocket(static_cast<SOCKET>(socket_));
    socket_ = noSocket;
}

void HttpClient::connect(const HttpAddress& address)
{
    if (connected() && connectedHost_ == address.host && connectedPort_ == address.port) return;
    close();
    Text ip = resolveIPv4(address.host).at(0);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) throw SocketError(WSAGetLastError());
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<u_short>(address.port));
    peer.sin_addr.s_addr = inet_addr(ip.c_str());
    // The connection attempt keeps the system's own time-out.
    if (::connect(s, reinterpret_cast<sockaddr*>(&peer), sizeof(peer)) == SOCKET_ERROR) {
        int code = WSAGetLastError();
        closesocket(s);
        throw SocketError(code);
    }
    socket_ = static_cast<std::uintptr_t>(s);
    connectedHost_ = address.host;
    connectedPort_ = address.port;
}

Text HttpClient::get(const Text& address)
{
    HttpAddress target = parseHttpAddress(address);
    ensureWinsock();
    connect(target);
    try {
        sendAll(static_cast<SOCKET>(socket_), buildGetRequest(target));
        SocketSource source(static_cast<SOCKET>(socket_), exchangeMs);
        HttpAnswer answer = readAnswer(source, cookies_);
        if (!answer.keepsConnection()) close();
        return answer.body;
    } catch (...) {
        close();  // the connection is in no known state after a failed exchange
        throw;
    }
}
