// The HTTP client over real sockets, against a scripted server on loopback.
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/http/HttpCases.h"
#include "platform/testing/ScriptedServer.h"

using wine_test::ScriptedServer;
using Clock = std::chrono::steady_clock;

namespace {

struct Outcome {
    std::string body;
    std::string error;
    double seconds = 0;
};

Outcome fetch(HttpClient& client, const std::string& address)
{
    Outcome outcome;
    auto start = Clock::now();
    try {
        outcome.body = client.get(address);
    } catch (const Error& e) {
        outcome.error = e.message();
    }
    outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return outcome;
}

}  // namespace

TEST(HttpClient, WritesExactlyTheRequestLineAndFourHeaders)
{
    ScriptedServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}}, true);
    {
        HttpClient client;
        EXPECT_EQ(fetch(client, server.address("/good/adtitle/")).body, "ok");
    }
    EXPECT_EQ(server.request(),
              "GET /good/adtitle/ HTTP/1.1\r\n"
              "Content-Type: text/html\r\n"
              "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"
              "Accept: text/html, */*\r\n"
              "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
              "\r\n");
}

TEST(HttpClient, HandlesEveryKindOfAnswerOverASocket)
{
    for (const HttpCase& c : httpCases()) {
        SCOPED_TRACE(c.name);
        ScriptedServer server({{c.answer}}, c.closeAfter);
        HttpClient client;
        Outcome outcome = fetch(client, server.address("/good/adtitle/"));
        EXPECT_EQ(outcome.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(outcome.body, c.body);
            EXPECT_EQ(client.connected(), c.keepsConnection);
        }
        EXPECT_LT(outcome.seconds, 3.0) << "nothing here should wait";
        StringList expectedCookies;
        for (const auto& cookie : c.cookies) expectedCookies.add(cookie);
        EXPECT_EQ(client.cookies(), expectedCookies);
        EXPECT_EQ(server.connections(), 1) << "one connection, no redirect followed";
    }
}

TEST(HttpClient, ASlowErrorBodyIsAReadTimeoutAfterTwoSeconds)
{
    ScriptedServer server({{"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\n"}, {"not here.", 3500}}, true);
    HttpClient client;
    Outcome outcome = fetch(client, server.address("/good/adtitle/"));
    EXPECT_EQ(outcome.error, "Read Timeout");
    EXPECT_GT(outcome.seconds, 1.8);
    EXPECT_LT(outcome.seconds, 3.2);
}

TEST(HttpClient, AServerThatNeverAnswersOrTricklesIsCutOffAtTheBound)
{
    std::vector<ScriptedServer::Piece> trickle{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"}};
    for (int i = 0; i < 30; ++i) trickle.push_back({"x", 1000});
    for (auto pieces : {std::vector<ScriptedServer::Piece>{}, trickle}) {
        ScriptedServer server(pieces, false);
        HttpClient client;
        Outcome outcome = fetch(client, server.address("/good/adtitle/"));
        EXPECT_EQ(outcome.error, "Read Timeout");
        EXPECT_LT(outcome.seconds, HttpClient::exchangeMs / 1000.0 + 1.5);
    }
}

TEST(HttpClient, NetworkFailuresAreSocketErrors)
{
    HttpClient client;
    EXPECT_EQ(fetch(client, "http://127.0.0.1:" + std::to_string(wine_test::unusedPort()) + "/").error,
              "Socket Error # 10061\r\nConnection refused.");
    EXPECT_EQ(fetch(client, "http://no-such-host.invalid/good/adtitle/").error,
              "Socket Error # 11001\r\nHost not found.");
}
