/*
 * Checks the message format for known and unknown codes, and that each common Winsock code has a
 * description.
 */
#include "SocketError.h"

#include <gtest/gtest.h>

TEST(SocketError, MessageIsCodeThenCrLfThenDescription)
{
    EXPECT_EQ(SocketError(11001).message(), "Socket Error # 11001\r\nHost not found.");
    EXPECT_EQ(SocketError(10061).message(), "Socket Error # 10061\r\nConnection refused.");
    EXPECT_EQ(SocketError(10060).message(), "Socket Error # 10060\r\nConnection timed out.");
    EXPECT_EQ(SocketError(10054).message(), "Socket Error # 10054\r\nConnection reset by peer.");
    EXPECT_EQ(SocketError(12345).message(), "Socket Error # 12345\r\n");  // no description
}

TEST(SocketError, CommonWinsockCodesAllHaveDescriptions)
{
    std::vector<int> codes = {10013, 10035, 11001, 11002, 11003, 11004};
    // Adds the consecutive codes 10048 through 10065 to the list.
    for (int code = 10048; code <= 10065; ++code) codes.push_back(code);
    for (int code : codes) EXPECT_FALSE(socketErrorDescription(code).empty()) << code;
}
