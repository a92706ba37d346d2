// Answers a server may give, and what the client must make of them. The same table
// drives the reader over bytes in memory and the real client over a loopback socket.
#pragma once

#include <string>
#include <vector>

// The fetch's bound as the README gives it, written out here rather than taken from the
// client, so that the bound moving is seen. The ceiling for a fetch cut off at the bound:
// on a loaded machine the cut comes late by scheduling delays, never by a second.
inline constexpr double fetchBoundSeconds = 5.0;
inline constexpr double boxCeilingSeconds = fetchBoundSeconds + 1.0;

struct HttpCase {
    const char* name;
    std::string answer;        // the bytes the server sends
    bool closeAfter;           // the server closes once they are sent (else it waits)
    std::string body;          // the body returned, when error is empty
    std::string error;         // the error's message, if the answer is an error
    std::vector<std::string> cookies = {};
    bool keepsConnection = false;
};

inline std::string repeated(const std::string& line, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i) result += line;
    return result;
}

// Distinct header lines "X-Pad-N: " and valueBytes bytes.
inline std::string headerFlood(int lines, std::size_t valueBytes)
{
    std::string result;
    for (int i = 0; i < lines; ++i) result += "X-Pad-" + std::to_string(i) + ": " + std::string(valueBytes, 'p') + "\r\n";
    return result;
}

inline std::vector<HttpCase> httpCases()
{
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    return {
        {"ContentLength", ok + "Content-Length: 5\r\n\r\nhelloEXTRA", false, "hello", "", {}, true},
        {"FewerBytesThenClose", ok + "Content-Length: 10\r\n\r\nhel", true, "hel", ""},
        {"Chunked", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;ext=1\r\n world\r\n0\r\nX-Trailer: a\r\n\r\n",
         false, "hello world", "", {}, true},
        {"MultiDigitHexChunkSizesInBothCases",
         ok + "Transfer-Encoding: chunked\r\n\r\n1a\r\n" + std::string(26, 'a') + "\r\n1F\r\n" + std::string(31, 'b') +
             "\r\n0\r\n\r\n",
         false, std::string(26, 'a') + std::string(31, 'b'), "", {}, true},
        {"CapitalisedChunkedIsReadUntilClose", ok + "Transfer-Encoding: Chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", true,
         "5\r\nhello\r\n0\r\n\r\n", ""},
        {"NoLengthThenClose", "HTTP/1.0 200 OK\r\nServer: x\r\n\r\nall of it", true, "all of it", ""},
        {"SuccessWithLocationIsAnError", ok + "Location: http://elsewhere/\r\nContent-Length: 2\r\n\r\nno", false, "",
         "HTTP/1.1 200 OK"},
        {"NoContentHasNoBody", "HTTP/1.1 204 No Content\r\n\r\n", false, "", "", {}, true},
        {"ZeroLengthHasNoBody", ok + "Content-Length: 0\r\n\r\n", false, "", "", {}, true},
        {"ContinueIsSkipped", "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nok", false, "ok", "",
         {}, true},
        {"RedirectIsNotFollowed", "HTTP/1.1 302 Found\r\nLocation: http://elsewhere/x\r\nContent-Length: 4\r\n\r\nmove",
         false, "", "HTTP/1.1 302 Found"},
        {"NotFoundWithBody", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here.", false, "",
         "HTTP/1.1 404 Not Found"},
        {"ServerErrorBodyUntilClose", "HTTP/1.1 500 Internal Server Error\r\n\r\nsomething broke", true, "",
         "HTTP/1.1 500 Internal Server Error"},
        {"NonNumericCodeIsAnError", "HTTP/1.1 abc Weird\r\nContent-Length: 0\r\n\r\n", false, "", "HTTP/1.1 abc Weird"},
        {"OverLongLine", ok + "X-Long: " + std::string(17000, 'a') + "\r\n\r\n", true, "", "Max line length exceeded."},
        {"HeaderFloodOfLongLines", ok + headerFlood(70, 1000) + "\r\n", true, "", "Response headers exceed 65536 bytes"},
        {"HeaderFloodOfTinyLines", ok + repeated("a:\r\n", 300) + "\r\n", true, "", "Response headers exceed 256 lines"},
        {"CookieFloodKeepsNoCookie", ok + repeated("Set-Cookie: c=1\r\n", 300) + "\r\n", true, "",
         "Response headers exceed 256 lines"},
        {"ContinueAnswersCountTowardsTheHeaderBounds", repeated("HTTP/1.1 100 Continue\r\n\r\n", 300) + ok +
         "Content-Length: 2\r\n\r\nok", true, "", "Response headers exceed 256 lines"},
        {"OverLargeDeclaredBody", ok + "Content-Length: 2000000\r\n\r\nabc", true, "",
         "Response body exceeds 1048576 bytes"},
        {"OverLargeBodyUntilClose", ok + "\r\n" + std::string(1048577, 'z'), true, "",
         "Response body exceeds 1048576 bytes"},
        {"BareLineFeedsAndAnyCaseNames", "HTTP/1.1 200 OK\ncontent-LENGTH: 2\n\nok", false, "ok", "", {}, true},
        {"CookiesAreKept", ok + "Set-Cookie: a=1\r\nset-cookie2: b=2\r\nContent-Length: 1\r\n\r\nx", false, "x", "",
         {"a=1", "b=2"}, true},
        {"ConnectionCloseIsHonoured", ok + "Connection: Close\r\nContent-Length: 2\r\n\r\nok", false, "ok", "", {},
         false},
        {"ClosedBeforeTheHeadersEnded", ok + "Content-Length: 2\r\n", true, "", "Connection Closed Gracefully."},
        // A chunked list cut short is no list, inside a chunk as between two.
        {"ChunkedClosedBetweenChunks", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", true, "",
         "Connection Closed Gracefully."},
        {"ChunkedClosedInsideAChunk", ok + "Transfer-Encoding: chunked\r\n\r\n10\r\nhello", true, "",
         "Connection Closed Gracefully."},
        // Server text in a message: 256 bytes at most, control bytes as spaces.
        {"LongStatusLineIsCut", "HTTP/1.1 500 " + std::string(243, 'x') + "\x01\x1b" + std::string(16000, 'y') +
         "\r\n\r\n", true, "", "HTTP/1.1 500 " + std::string(243, 'x') + "..."},
        {"StatusLineControlBytesAreSpaces", "HTTP/1.1 503 Busy\x07\tnow\r\nContent-Length: 0\r\n\r\n", false, "",
         "HTTP/1.1 503 Busy  now"},
        // Byte 256 is the first of a double-byte character: the cut comes before it; when
        // it is the second, the character is kept whole.
        {"StatusLineCutBeforeADoubleByteCharacter",
         "HTTP/1.1 500 " + std::string(242, 'x') + "\xD6\xD0\xCE\xC4\r\n\r\n", true, "",
         "HTTP/1.1 500 " + std::string(242, 'x') + "..."},
        {"StatusLineCutAfterADoubleByteCharacter",
         "HTTP/1.1 500 " + std::string(241, 'x') + "\xD6\xD0\xCE\xC4\r\n\r\n", true, "",
         "HTTP/1.1 500 " + std::string(241, 'x') + "\xD6\xD0..."},
        {"LongChunkSizeTextIsCut", ok + "Transfer-Encoding: chunked\r\n\r\n" + std::string(1000, 'z') + "\r\n", true,
         "", "Invalid chunk size: " + std::string(256, 'z') + "..."},
    };
}
