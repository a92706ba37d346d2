// Answers a server may give, and what the client must make of them. The same table
// drives the reader over bytes in memory and the real client over a loopback socket.
#pragma once

#include <string>
#include <vector>

#include "platform/testing/HeaderFloodLines.h"

// The fetch's bound as the README gives it, written out here rather than taken from the
// client, so that the bound moving is seen. The ceiling for a fetch cut off at the bound:
// on a loaded machine the cut comes late by scheduling delays, never by a second.
inline constexpr double fetchBoundSeconds = 5.0;
inline constexpr double boxCeilingSeconds = fetchBoundSeconds + 1.0;

struct HttpCase {
    const char* name = "";
    std::string answer;        // the bytes the server sends
    bool closeAfter = false;   // the server closes once they are sent (else it waits)
    std::string body = {};     // the body returned, when error is empty
    std::string error = {};    // the error's message, if the answer is an error
    std::vector<std::string> cookies = {};
    bool keepsConnection = false;
};

inline std::string repeated(const std::string& line, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i) result += line;
    return result;
}

// The first lines of a flood of distinct long header lines.
inline std::string headerFlood(int lines)
{
    std::string result;
    for (int i = 0; i < lines; ++i) result += header_flood::longLine(static_cast<std::size_t>(i));
    return result;
}

inline std::vector<HttpCase> httpCases()
{
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    return {
        {.name = "ContentLength", .answer = ok + "Content-Length: 5\r\n\r\nhelloEXTRA", .closeAfter = false,
         .body = "hello", .keepsConnection = true},
        {.name = "FewerBytesThenClose", .answer = ok + "Content-Length: 10\r\n\r\nhel", .closeAfter = true,
         .body = "hel", .keepsConnection = false},
        {.name = "Chunked",
         .answer = ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;ext=1\r\n world\r\n0\r\nX-Trailer: a\r\n\r\n",
         .closeAfter = false, .body = "hello world", .keepsConnection = true},
        {.name = "MultiDigitHexChunkSizesInBothCases",
         .answer = ok + "Transfer-Encoding: chunked\r\n\r\n1a\r\n" + std::string(26, 'a') + "\r\n1F\r\n" +
                   std::string(31, 'b') + "\r\n0\r\n\r\n",
         .closeAfter = false, .body = std::string(26, 'a') + std::string(31, 'b'), .keepsConnection = true},
        {.name = "CapitalisedChunkedIsReadUntilClose",
         .answer = ok + "Transfer-Encoding: Chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", .closeAfter = true,
         .body = "5\r\nhello\r\n0\r\n\r\n", .keepsConnection = false},
        {.name = "NoLengthThenClose", .answer = "HTTP/1.0 200 OK\r\nServer: x\r\n\r\nall of it", .closeAfter = true,
         .body = "all of it", .keepsConnection = false},
        {.name = "SuccessWithLocationIsAnError",
         .answer = ok + "Location: http://elsewhere/\r\nContent-Length: 2\r\n\r\nno", .closeAfter = false,
         .error = "HTTP/1.1 200 OK"},
        {.name = "NoContentHasNoBody", .answer = "HTTP/1.1 204 No Content\r\n\r\n", .closeAfter = false, .body = "",
         .keepsConnection = true},
        {.name = "ZeroLengthHasNoBody", .answer = ok + "Content-Length: 0\r\n\r\n", .closeAfter = false, .body = "",
         .keepsConnection = true},
        {.name = "ContinueIsSkipped", .answer = "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nok",
         .closeAfter = false, .body = "ok", .keepsConnection = true},
        {.name = "RedirectIsNotFollowed",
         .answer = "HTTP/1.1 302 Found\r\nLocation: http://elsewhere/x\r\nContent-Length: 4\r\n\r\nmove",
         .closeAfter = false, .error = "HTTP/1.1 302 Found"},
        {.name = "NotFoundWithBody", .answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here.",
         .closeAfter = false, .error = "HTTP/1.1 404 Not Found"},
        {.name = "ServerErrorBodyUntilClose", .answer = "HTTP/1.1 500 Internal Server Error\r\n\r\nsomething broke",
         .closeAfter = true, .error = "HTTP/1.1 500 Internal Server Error"},
        {.name = "NonNumericCodeIsAnError", .answer = "HTTP/1.1 abc Weird\r\nContent-Length: 0\r\n\r\n",
         .closeAfter = false, .error = "HTTP/1.1 abc Weird"},
        {.name = "OverLongLine", .answer = ok + "X-Long: " + std::string(17000, 'a') + "\r\n\r\n", .closeAfter = true,
         .error = "Max line length exceeded."},
        {.name = "HeaderFloodOfLongLines", .answer = ok + headerFlood(70) + "\r\n", .closeAfter = true,
         .error = "Response headers exceed 65536 bytes"},
        {.name = "HeaderFloodOfTinyLines", .answer = ok + repeated("a:\r\n", 300) + "\r\n", .closeAfter = true,
         .error = "Response headers exceed 256 lines"},
        {.name = "CookieFloodKeepsNoCookie", .answer = ok + repeated("Set-Cookie: c=1\r\n", 300) + "\r\n",
         .closeAfter = true, .error = "Response headers exceed 256 lines"},
        {.name = "ContinueAnswersCountTowardsTheHeaderBounds",
         .answer = repeated("HTTP/1.1 100 Continue\r\n\r\n", 300) + ok + "Content-Length: 2\r\n\r\nok",
         .closeAfter = true, .error = "Response headers exceed 256 lines"},
        {.name = "OverLargeDeclaredBody", .answer = ok + "Content-Length: 2000000\r\n\r\nabc", .closeAfter = true,
         .error = "Response body exceeds 1048576 bytes"},
        {.name = "OverLargeBodyUntilClose", .answer = ok + "\r\n" + std::string(1048577, 'z'), .closeAfter = true,
         .error = "Response body exceeds 1048576 bytes"},
        {.name = "BareLineFeedsAndAnyCaseNames", .answer = "HTTP/1.1 200 OK\ncontent-LENGTH: 2\n\nok",
         .closeAfter = false, .body = "ok", .keepsConnection = true},
        {.name = "CookiesAreKept",
         .answer = ok + "Set-Cookie: a=1\r\nset-cookie2: b=2\r\nContent-Length: 1\r\n\r\nx", .closeAfter = false,
         .body = "x", .cookies = {"a=1", "b=2"}, .keepsConnection = true},
        {.name = "ConnectionCloseIsHonoured", .answer = ok + "Connection: Close\r\nContent-Length: 2\r\n\r\nok",
         .closeAfter = false, .body = "ok", .keepsConnection = false},
        {.name = "ClosedBeforeTheHeadersEnded", .answer = ok + "Content-Length: 2\r\n", .closeAfter = true,
         .error = "Connection Closed Gracefully."},
        // A chunked list cut short is no list, inside a chunk as between two.
        {.name = "ChunkedClosedBetweenChunks", .answer = ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
         .closeAfter = true, .error = "Connection Closed Gracefully."},
        {.name = "ChunkedClosedInsideAChunk", .answer = ok + "Transfer-Encoding: chunked\r\n\r\n10\r\nhello",
         .closeAfter = true, .error = "Connection Closed Gracefully."},
        // Server text in a message: 256 bytes at most, control bytes as spaces.
        {.name = "LongStatusLineIsCut",
         .answer = "HTTP/1.1 500 " + std::string(243, 'x') + "\x01\x1b" + std::string(16000, 'y') + "\r\n\r\n",
         .closeAfter = true, .error = "HTTP/1.1 500 " + std::string(243, 'x') + "..."},
        {.name = "StatusLineControlBytesAreSpaces",
         .answer = "HTTP/1.1 503 Busy\x07\tnow\r\nContent-Length: 0\r\n\r\n", .closeAfter = false,
         .error = "HTTP/1.1 503 Busy  now"},
        // Byte 256 is the first of a double-byte character: the cut comes before it; when
        // it is the second, the character is kept whole.
        {.name = "StatusLineCutBeforeADoubleByteCharacter",
         .answer = "HTTP/1.1 500 " + std::string(242, 'x') + "\xD6\xD0\xCE\xC4\r\n\r\n", .closeAfter = true,
         .error = "HTTP/1.1 500 " + std::string(242, 'x') + "..."},
        {.name = "StatusLineCutAfterADoubleByteCharacter",
         .answer = "HTTP/1.1 500 " + std::string(241, 'x') + "\xD6\xD0\xCE\xC4\r\n\r\n", .closeAfter = true,
         .error = "HTTP/1.1 500 " + std::string(241, 'x') + "\xD6\xD0..."},
        {.name = "LongChunkSizeTextIsCut",
         .answer = ok + "Transfer-Encoding: chunked\r\n\r\n" + std::string(1000, 'z') + "\r\n", .closeAfter = true,
         .error = "Invalid chunk size: " + std::string(256, 'z') + "..."},
    };
}
