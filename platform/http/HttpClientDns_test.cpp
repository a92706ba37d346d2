// The fetch through a site name against a real resolver that answers late or never (the
// test DNS server; run in the stage dns): the lookup is inside the
// fetch's bound, which runs from the start of the lookup.
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/system/SocketError.h"
#include "platform/http/HttpCases.h"
#include "platform/testing/ScriptedServer.h"
#include "platform/testing/TestResolver.h"
#include "platform/testing/TimedFetch.h"

using wine_test::ScriptedServer;

TEST(HttpClientUnderTestResolver, TheNameLookupCountsTowardsTheBound)
{
    ASSERT_TRUE(wine_test::underTestResolver()) << "run in the stage dns";
    const std::string ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
    struct Case {
        const char* what;
        const char* host;
        std::vector<ScriptedServer::Piece> answer;  // empty: the server never answers
        std::string body, error;
        double atLeastSeconds, atMostSeconds;
    };
    const Case cases[] = {
        {"a resolver that never answers", wine_test::deadName, {{ok}}, "", socketErrorMessage(11002),
         fetchBoundSeconds - 0.2, boxCeilingSeconds},
        {"an answer after 3 s, then a prompt site", wine_test::slowName, {{ok}}, "ok", "",
         wine_test::slowLookupSeconds - 0.2, fetchBoundSeconds},
        {"an answer after 3 s, then a silent site: the rest of the bound", wine_test::slowName, {}, "",
         "Read Timeout", fetchBoundSeconds - 0.2, boxCeilingSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServer server(c.answer, false);
        HttpClient client;
        wine_test::TimedFetch fetch = wine_test::timedFetch(
            client, "http://" + std::string(c.host) + ":" + std::to_string(server.port()) + "/good/adtitle/");
        std::printf("[ dns      ] %s: %.3f s\n", c.what, fetch.seconds);
        EXPECT_EQ(fetch.error, c.error);
        EXPECT_EQ(fetch.body, c.body);
        EXPECT_GE(fetch.seconds, c.atLeastSeconds);
        EXPECT_LE(fetch.seconds, c.atMostSeconds);
    }
}
