/*
 * Checks ParseListenAddress, which turns a typed port, host:port or bracketed IPv6 address into a
 * ListenAddress, with a bare port meaning 127.0.0.1. It also checks the helpers that classify a
 * host as loopback, wildcard or address literal.
 */
#include "shell/listen_address.h"

#include <gtest/gtest.h>

namespace {

TEST(ListenAddressTest, ParsesWhatTheUserTypes) {
  struct Case {
    const char* text;
    std::optional<ListenAddress> address;
  };
  // Ports above 65535, missing hosts or ports, spaces, trailing text and names in brackets are all
  // refused.
  const Case cases[] = {
      {"8080", ListenAddress{"127.0.0.1", 8080}},
      {"0", ListenAddress{"127.0.0.1", 0}},
      {"192.168.1.5:80", ListenAddress{"192.168.1.5", 80}},
      {"nas.local:65535", ListenAddress{"nas.local", 65535}},
      {"[::1]:8080", ListenAddress{"::1", 8080}},
      {"[::]:8080", ListenAddress{"::", 8080}},
      {"65536", std::nullopt},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {":8080", std::nullopt},
      {"127.0.0.1", std::nullopt},
      {"127.0.0.1:", std::nullopt},
      {"::1:8080", std::nullopt},  // IPv6 only in brackets
      {"[nas]:8080", std::nullopt},
      {"a b:8080", std::nullopt},
      {"8080x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseListenAddress(c.text), c.address) << c.text;
}

TEST(ListenAddressTest, TellsWhoReachesAnAddress) {
  struct Case {
    const char* host;
    bool loopback;
    bool wildcard;
    bool literal;
  };
  // Loopback covers any 127 address and the name localhost in any case, but not a name that merely
  // begins with 127.0.0.1.
  const Case cases[] = {
      {"127.0.0.1", true, false, true},  {"127.9.8.7", true, false, true},
      {"::1", true, false, true},        {"LocalHost", true, false, false},
      {"0.0.0.0", false, true, true},    {"::", false, true, true},
      {"192.168.1.5", false, false, true}, {"128.0.0.1", false, false, true},
      {"nas.local", false, false, false}, {"127.0.0.1.evil.test", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLoopbackHost(c.host), c.loopback) << c.host;
    EXPECT_EQ(IsWildcardHost(c.host), c.wildcard) << c.host;
    EXPECT_EQ(IsAddressLiteral(c.host), c.literal) << c.host;
  }
  // IPv6 hosts are bracketed so that the port's colon stays unambiguous.
  EXPECT_EQ(HostAndPort("::1", 80), "[::1]:80");
  EXPECT_EQ(HostAndPort("127.0.0.1", 8080), "127.0.0.1:8080");
}

}  // namespace
