// The answer reader over bytes in memory: framing, errors and limits.
#include "platform/http/HttpMessage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/http/HttpCases.h"
#include "platform/testing/HeaderFloodLines.h"

// Every allocation of this test program is counted, so that a test can tell how much
// memory the reader asked for while it read one answer. The replacements take from and
// give back to malloc, which the compiler cannot see through once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<std::size_t> bytesAllocated{0};
}  // namespace

void* operator new(std::size_t size)
{
    bytesAllocated += size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    bytesAllocated += size;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// Gives the bytes in small pieces; past the end, closes or (for a server that keeps the
// connection) runs out of time.
class MemorySource final : public ByteSource {
public:
    MemorySource(std::string bytes, bool closes) : bytes_(std::move(bytes)), closes_(closes) {}
    std::size_t read(char* buffer, std::size_t size) override
    {
        if (pos_ == bytes_.size()) {
            if (closes_) return 0;
            throw Error("Read Timeout");
        }
        std::size_t n = std::min({size, bytes_.size() - pos_, std::size_t{7}});
        bytes_.copy(buffer, n, pos_);
        pos_ += n;
        return n;
    }
    void limitTo(int milliseconds) override { limits.push_back(milliseconds); }
    std::vector<int> limits;

private:
    std::string bytes_;
    bool closes_;
    std::size_t pos_ = 0;
};

// A server that floods header lines: the status line, then line(0), line(1), ... made
// on demand, for 8 MiB (without the bounds the reader would keep all of it), then the
// end of the headers and a close. Counts the bytes it has handed out.
class FloodSource final : public ByteSource {
public:
    explicit FloodSource(std::string (*line)(std::size_t)) : line_(line), pending_("HTTP/1.1 200 OK\r\n") {}
    std::size_t read(char* buffer, std::size_t size) override
    {
        constexpr std::size_t floodBytes = 8 << 20;
        if (pending_.empty() && handedOut >= floodBytes + 2) return 0;
        if (pending_.empty()) pending_ = handedOut < floodBytes ? line_(next_++) : "\r\n";
        std::size_t n = std::min(size, pending_.size());
        pending_.copy(buffer, n);
        pending_.erase(0, n);
        handedOut += n;
        return n;
    }
    void limitTo(int) override {}
    std::size_t handedOut = 0;

private:
    std::string (*line_)(std::size_t);
    std::string pending_;
    std::size_t next_ = 0;
};

std::string readError(ByteSource& source, StringList& cookies)
{
    try {
        readAnswer(source, cookies);
    } catch (const Error& e) {
        return e.message();
    }
    return "";
}

}  // namespace

TEST(HttpAnswerReader, HandlesEveryKindOfAnswer)
{
    for (const HttpCase& c : httpCases()) {
        SCOPED_TRACE(c.name);
        MemorySource source(c.answer, c.closeAfter);
        StringList cookies;
        try {
            HttpAnswer answer = readAnswer(source, cookies);
            EXPECT_EQ(c.error, "") << "no error was raised";
            EXPECT_EQ(answer.body, c.body);
            EXPECT_EQ(answer.keepsConnection(), c.keepsConnection);
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.error);
        }
        StringList expectedCookies;
        for (const auto& cookie : c.cookies) expectedCookies.add(cookie);
        EXPECT_EQ(cookies, expectedCookies);
    }
}

TEST(HttpAnswerReader, AnErrorAnswersBodyIsReadWithinTheErrorLimit)
{
    MemorySource error("HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nabc", false);
    StringList cookies;
    EXPECT_THROW(readAnswer(error, cookies), Error);
    EXPECT_EQ(error.limits, std::vector<int>{errorBodyMs});
    MemorySource success("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", false);
    readAnswer(success, cookies);
    EXPECT_TRUE(success.limits.empty());
}

TEST(HttpAnswerReader, TheHeaderSectionIsBoundedInLinesAndBytes)
{
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string continues = "HTTP/1.1 100 Continue\r\n\r\n";
    const std::string body = "Content-Length: 2\r\n\r\nok";
    // Status and header lines; the "Content-Length" line is one of them.
    auto lines = [&](int count) { return ok + repeated("a:\r\n", count - 2) + body; };
    // Header bytes up to total: the status line (17), four pad lines (16009 each), a
    // last pad line (9 + its value), the length line (19) and the closing empty line (2).
    auto padded = [&](std::size_t total) {
        return ok + repeated("X-Pad: " + std::string(16000, 'p') + "\r\n", 4) + "X-Pad: " +
               std::string(total - 17 - 4 * 16009 - 9 - 19 - 2, 'p') + "\r\n" + body;
    };
    struct Case {
        const char* name;
        std::string answer;
        std::string error;
    };
    const Case cases[] = {
        {"256 lines", lines(256), ""},
        {"257 lines", lines(257), "Response headers exceed 256 lines"},
        {"256 lines over a 100 answer", continues + lines(255), ""},
        {"257 lines over a 100 answer", continues + lines(256), "Response headers exceed 256 lines"},
        {"65536 bytes", padded(65536), ""},
        {"65537 bytes", padded(65537), "Response headers exceed 65536 bytes"},
        {"an over-long line past the byte bound", ok + repeated("X-Pad: " + std::string(16000, 'p') + "\r\n", 4) +
             "X-Long: " + std::string(17000, 'l') + "\r\n" + body, "Max line length exceeded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource source(c.answer, true);
        StringList cookies;
        EXPECT_EQ(readError(source, cookies), c.error);
    }
}

TEST(HttpAnswerReader, AHeaderFloodIsCutOffWithinTheBounds)
{
    struct Case {
        const char* name;
        std::string (*line)(std::size_t);
        std::string error;
    };
    const Case cases[] = {
        {"long lines", header_flood::longLine, "Response headers exceed 65536 bytes"},
        {"tiny lines", header_flood::tinyLines, "Response headers exceed 256 lines"},
        {"cookies", header_flood::cookieLine, "Response headers exceed 256 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloodSource flood(c.line);
        StringList cookies;
        std::size_t allocatedBefore = bytesAllocated;
        EXPECT_EQ(readError(flood, cookies), c.error);
        std::size_t allocated = bytesAllocated - allocatedBefore;
        // The reader reads in pieces of 8 KiB and keeps one line of at most 16 KiB.
        EXPECT_LE(flood.handedOut, maxHeaderBytes + maxLineBytes + 8192);
        // Every byte it asked for, freed or not, over the whole answer: the header lines
        // it keeps, their names and values, its read buffer and what they grew through.
        EXPECT_LT(allocated, std::size_t{1} << 20) << allocated << " bytes allocated";
        EXPECT_EQ(cookies.count(), 0) << "cookies come only from a complete answer";
    }
}

TEST(HttpStatusCode, IsTheSecondWordOrMinusOne)
{
    EXPECT_EQ(statusCodeOf("HTTP/1.1 200 OK"), 200);
    EXPECT_EQ(statusCodeOf("HTTP/1.0 404"), 404);
    EXPECT_EQ(statusCodeOf("HTTP/1.1 20x OK"), -1);
    EXPECT_EQ(statusCodeOf("HTTP/1.1"), -1);
    EXPECT_EQ(statusCodeOf(""), -1);
    EXPECT_EQ(statusCodeOf("HTTP/1.1 99999999999 Big"), -1);
}

TEST(HttpRequest, IsTheRequestLineAndFourHeadersExactly)
{
    EXPECT_EQ(buildGetRequest(parseHttpAddress("http://ads.example/good/adtitle/")),
              "GET /good/adtitle/ HTTP/1.1\r\n"
              "Content-Type: text/html\r\n"
              "Host: ads.example\r\n"
              "Accept: text/html, */*\r\n"
              "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
              "\r\n");
    HttpAddress withPort = parseHttpAddress("http://127.0.0.1:8080/good/adtitle/");
    EXPECT_EQ(withPort.port, 8080);
    EXPECT_NE(buildGetRequest(withPort).find("\r\nHost: 127.0.0.1:8080\r\n"), std::string::npos);
    EXPECT_NE(buildGetRequest(parseHttpAddress("http://h:80/p")).find("\r\nHost: h\r\n"), std::string::npos);
}

TEST(HttpAddress, OnlyPlainHttpAddressesAreTaken)
{
    for (const char* bad : {"https://h/", "ftp://h/", "http://", "http://:80/", "http://h:0/", "http://h:x/"})
        EXPECT_THROW(parseHttpAddress(bad), Error) << bad;
    EXPECT_EQ(parseHttpAddress("http://h").path, "/");
}
