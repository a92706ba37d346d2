// The HTTP/1.1 exchange of the advertising list, byte for byte: the request we write
// and the reading of the answer. No Windows header here: the answer reader takes its
// bytes from any ByteSource, so it runs natively under sanitizers and the fuzzer too.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/Text.h"

// Where an address points: "http://" host [":" port] path.
struct HttpAddress {
    Text host;
    int port = 80;
    Text path = "/";
};
// Raises an error for anything but a plain "http://" address.
HttpAddress parseHttpAddress(const Text& address);

// The whole request, to be written in one piece: the request line and exactly four
// headers, in this order, then an empty line. The path goes out as it stands.
Text buildGetRequest(const HttpAddress& address);

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes; 0 when the peer has closed. Raises on failures and when the
    // time allowed has run out ("Read Timeout").
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    // From now on, reads must end within this many milliseconds (never later than
    // any limit already set).
    virtual void limitTo(int milliseconds) = 0;
};

struct HttpAnswer {
    Text statusLine;
    int code = -1;
    std::vector<std::pair<Text, Text>> headers;  // names as received
    Text body;
    bool peerClosed = false;  // the server closed the connection

    // The first header of this name, matched without regard to case; empty if none.
    Text header(const Text& name) const;
    bool hasHeader(const Text& name) const;
    // The connection stays open unless "Connection: close" came or the server closed it.
    bool keepsConnection() const;
};

// An answer body larger than this is refused: an advertising list is a few KiB.
constexpr std::size_t maxBodyBytes = 1024 * 1024;
// A status or header line longer than this is refused.
constexpr std::size_t maxLineBytes = 16384;
// The header section of an answer (every status and header line before the body, those
// of skipped 100 answers included) is refused past either bound: bytes with their line
// ends and the empty lines that close the sections, lines without those empty ones. A
// real server's answer to our request is well under 1 KiB.
constexpr std::size_t maxHeaderBytes = 65536;
constexpr std::size_t maxHeaderLines = 256;
// How long the body of an error answer may take before "Read Timeout" is raised instead.
constexpr int errorBodyMs = 2000;

// Text the server chose (a status line, a chunk size) as an error message shows it: at
// most this many bytes, cut at a whole code page 936 character and then followed by
// "...", every byte below 32 shown as a space. A server, or anyone on the way of plain
// HTTP, could otherwise fill an error box taller than the screen.
constexpr std::size_t maxServerTextBytes = 256;
Text serverTextForMessage(const Text& text);

// Reads the answer to one request. A 2xx answer without "Location" is returned with
// its body; any other answer raises an error whose message is its status line (as
// serverTextForMessage gives it), after its body was read (within errorBodyMs). Answers
// with code 100 are skipped. A connection closed before a chunked body's last chunk
// raises "Connection Closed Gracefully.", inside a chunk as between two.
// Cookies ("Set-cookie", "Set-cookie2") are collected into cookies.
HttpAnswer readAnswer(ByteSource& source, StringList& cookies);

// The status code: the second space-separated word of the status line, or -1.
int statusCodeOf(const Text& statusLine);
