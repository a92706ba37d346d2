// The HTTP client over real sockets, against a scripted server on loopback.
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <cstdio>

#include "platform/http/HttpCases.h"
#include "platform/testing/HeaderFloodLines.h"
#include "platform/testing/ScriptedServer.h"
#include "platform/testing/TimedFetch.h"

using wine_test::ScriptedServer;
using wine_test::TimedFetch;
using wine_test::timedFetch;

namespace {

// The peak working set only ever rises, so the difference between a reading before and after a
// step is how far that step pushed the peak, not what it still holds. Dividing by 1024 * 1024
// gives MiB.
double peakWorkingSetMiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024 * 1024);
}

}  // namespace

// The request is compared byte for byte, headers in this order. The client lives in its own block
// so that its life ends before the server's recorded request is read.
TEST(HttpClient, WritesExactlyTheRequestLineAndFourHeaders)
{
    ScriptedServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}}, true);
    {
        HttpClient client;
        EXPECT_EQ(timedFetch(client, server.address("/good/adtitle/")).body, "ok");
    }
    EXPECT_EQ(server.request(),
              "GET /good/adtitle/ HTTP/1.1\r\n"
              "Content-Type: text/html\r\n"
              "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"
              "Accept: text/html, */*\r\n"
              "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
              "\r\n");
}

// Each case gets its own server and client, so no connection or cookie carries over. Connected
// state is checked only for successes, since get closes the socket on any thrown error. One
// connection per case shows that no redirect was followed.
TEST(HttpClient, HandlesEveryKindOfAnswerOverASocket)
{
    for (const HttpCase& c : httpCases()) {
        SCOPED_TRACE(c.name);
        ScriptedServer server({{c.answer}}, c.closeAfter);
        HttpClient client;
        TimedFetch outcome = timedFetch(client, server.address("/good/adtitle/"));
        EXPECT_EQ(outcome.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(outcome.body, c.body);
            EXPECT_EQ(client.connected(), c.keepsConnection);
        }
        // 3 s is well under the 5 s fetch bound, so a case that waited for the bound fails here.
        EXPECT_LT(outcome.seconds, 3.0) << "nothing here should wait";
        StringList expectedCookies;
        for (const auto& cookie : c.cookies) expectedCookies.add(cookie);
        EXPECT_EQ(client.cookies(), expectedCookies);
        EXPECT_EQ(server.connections(), 1) << "one connection, no redirect followed";
    }
}

// The headers arrive at once and the body only after 3.5 s, yet the fetch ends near 2 s, well
// inside the 5 s bound. SocketSource::limitTo only ever moves the deadline earlier, never later.
TEST(HttpClient, ASlowErrorBodyIsAReadTimeoutAfterTwoSeconds)
{
    ScriptedServer server({{"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\n"}, {"not here.", 3500}}, true);
    HttpClient client;
    TimedFetch outcome = timedFetch(client, server.address("/good/adtitle/"));
    EXPECT_EQ(outcome.error, "Read Timeout");
    EXPECT_GT(outcome.seconds, 1.8);
    EXPECT_LT(outcome.seconds, 3.2);
}

// One server sends nothing, the other sends headers and then one byte a second for 30 s. Each
// trickled read returns quickly, but the deadline is checked again after every recv, so both end
// near 5 s.
TEST(HttpClient, AServerThatNeverAnswersOrTricklesIsCutOffAtTheBound)
{
    std::vector<ScriptedServer::Piece> trickle{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"}};
    for (int i = 0; i < 30; ++i) trickle.push_back({"x", 1000});
    for (auto pieces : {std::vector<ScriptedServer::Piece>{}, trickle}) {
        ScriptedServer server(pieces, false);
        HttpClient client;
        TimedFetch outcome = timedFetch(client, server.address("/good/adtitle/"));
        EXPECT_EQ(outcome.error, "Read Timeout");
        EXPECT_GT(outcome.seconds, fetchBoundSeconds - 0.2);
        EXPECT_LT(outcome.seconds, boxCeilingSeconds);
    }
}

// Sites that send without end, as fast as we read. The header floods are cut off by the
// bounds of the header section, the others by the time bound; none may make the process
// grow (before the bounds, the header floods took it to hundreds of MiB).
TEST(HttpClient, SitesThatSendWithoutEndAreCutOffInMemoryAndTime)
{
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    struct Case {
        const char* name;
        std::string start;
        ScriptedServer::Flood flood;
        std::string error;
    };
    const Case cases[] = {
        {"distinct long header lines", ok, header_flood::longLine, "Response headers exceed 65536 bytes"},
        {"tiny header lines", ok, header_flood::tinyLines, "Response headers exceed 256 lines"},
        {"cookies", ok, header_flood::cookieLine, "Response headers exceed 256 lines"},
        {"chunk extensions", chunked,
         [](std::size_t) { return "1;" + std::string(16000, 'e') + "\r\nx\r\n"; }, "Read Timeout"},
        {"trailer lines", chunked + "0\r\n", [](std::size_t) { return repeated("T: t\r\n", 1000); }, "Read Timeout"},
    };
    // Each flood gets a fresh peak reading. A flood that pushed the peak more than 16 MiB above
    // the earlier reading fails, even if the memory is freed afterwards.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double peakBefore = peakWorkingSetMiB();
        ScriptedServer server({{c.start}}, c.flood);
        HttpClient client;
        TimedFetch outcome = timedFetch(client, server.address("/good/adtitle/"));
        double peakAfter = peakWorkingSetMiB();
        std::printf("[ flood    ] %s: %.3f s to \"%s\", peak working set %.1f MiB (was %.1f)\n", c.name,
                    outcome.seconds, outcome.error.c_str(), peakAfter, peakBefore);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_LT(outcome.seconds, boxCeilingSeconds);
        EXPECT_LT(peakAfter - peakBefore, 16.0) << "MiB the flood added to the peak";
        // The header floods end in an error before the answer completes, so any Set-Cookie lines
        // already read must not reach the client's cookies.
        EXPECT_EQ(client.cookies().count(), 0) << "cookies come only from a complete answer";
    }
}

// The listener's queue is full, so the connection is never taken. connectBefore waits out the
// deadline and throws 10060. The socket is stored only after connecting, so the client stays
// unconnected.
TEST(HttpClient, AConnectionAttemptWithoutAnswerTimesOutWithinTheBound)
{
    wine_test::FullBacklogListener listener;
    ASSERT_TRUE(listener.full()) << "the listener's queue did not fill";
    HttpClient client;
    TimedFetch outcome = timedFetch(client, listener.address("/good/adtitle/"));
    std::printf("[ backlog  ] %.3f s to the error\n", outcome.seconds);
    EXPECT_EQ(outcome.error, "Socket Error # 10060\r\nConnection timed out.");
    EXPECT_GT(outcome.seconds, fetchBoundSeconds - 0.2);
    EXPECT_LT(outcome.seconds, boxCeilingSeconds);
    EXPECT_FALSE(client.connected());
}

// The connection is made only at the system's retry after about 3 s, and the site then
// trickles its answer: the answer gets the rest of the bound, not a bound of its own.
TEST(HttpClient, AConnectionMadeLateLeavesTheAnswerOnlyTheRestOfTheBound)
{
    // The connection is admitted after about 2 s, and then 12 bytes come 0.5 s apart, 6 s more. A
    // bound restarted at the connection would end near 7 s. One deadline set in get covers both
    // connecting and reading, so the fetch ends near 5 s.
    wine_test::FullBacklogListener listener;
    ASSERT_TRUE(listener.full()) << "the listener's queue did not fill";
    std::vector<ScriptedServer::Piece> trickle{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"}};
    for (int i = 0; i < 12; ++i) trickle.push_back({"x", 500});
    listener.admitOneLater(2000, trickle);
    HttpClient client;
    TimedFetch outcome = timedFetch(client, listener.address("/good/adtitle/"));
    double connectedAt = listener.admittedAfterSeconds();
    std::printf("[ late     ] connected after %.3f s, %.3f s to the error\n", connectedAt, outcome.seconds);
    // Connecting between 1.5 s and 4 s keeps a shared bound (about 5 s) clearly apart from a
    // restarted one.
    ASSERT_GT(connectedAt, 1.5) << "too early to tell a bound restarted at the connection";
    ASSERT_LT(connectedAt, fetchBoundSeconds - 1.0) << "the connection was made too late for this test";
    EXPECT_EQ(outcome.error, "Read Timeout");
    EXPECT_GT(outcome.seconds, fetchBoundSeconds - 0.2);
    EXPECT_LT(outcome.seconds, boxCeilingSeconds);
}

TEST(HttpClient, NetworkFailuresAreSocketErrors)
{
    // The same client serves both fetches. A refused port fails at once with 10061, and a name
    // under .invalid with 11001.
    HttpClient client;
    TimedFetch refused = timedFetch(client, "http://127.0.0.1:" + std::to_string(wine_test::unusedPort()) + "/");
    EXPECT_EQ(refused.error, "Socket Error # 10061\r\nConnection refused.");
    EXPECT_LT(refused.seconds, 2.0) << "a refusal shows at once";
    EXPECT_EQ(timedFetch(client, "http://no-such-host.invalid/good/adtitle/").error,
              "Socket Error # 11001\r\nHost not found.");
}
