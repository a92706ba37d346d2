// The answer reader over bytes in memory: framing, errors and limits.
#include "platform/http/HttpMessage.h"

#include <gtest/gtest.h>

#include "platform/http/HttpCases.h"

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
