/*
 * Checks AccessRules against tables of cases: which Host headers pass for a given served address
 * on port 8080, which Cookie headers carry the token, what the issued cookie holds, and that new
 * tokens are 32 hex digits that differ across twenty draws.
 */
#include "shell/access_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr char kToken[] = "00112233445566778899aabbccddeeff";

TEST(AccessRulesTest, OnlyTheServedAddressAndLoopbackByNameGetIn) {
  struct Case {
    const char* served;
    const char* host;
    bool allowed;
  };
  const Case cases[] = {
      {"127.0.0.1", "127.0.0.1:8080", true},
      {"127.0.0.1", "localhost:8080", true},
      {"127.0.0.1", "LOCALHOST:8080", true},
      {"127.0.0.1", "127.0.0.1:8081", false},
      {"127.0.0.1", "127.0.0.1", false},  // port 80 implied
      {"127.0.0.1", "evil.test:8080", false},
      {"127.0.0.1", "localhost.evil.test:8080", false},
      {"127.0.0.1", "", false},
      {"127.0.0.1", "127.0.0.1:8080:8080", false},
      {"192.168.1.5", "192.168.1.5:8080", true},
      {"192.168.1.5", "192.168.1.6:8080", false},
      {"nas.local", "NAS.local:8080", true},
      {"::1", "[::1]:8080", true},
      // Every address of the machine: any address written out, no name.
      {"0.0.0.0", "192.168.1.5:8080", true},
      {"0.0.0.0", "[fe80::1]:8080", true},
      {"0.0.0.0", "rebound.evil.test:8080", false},
  };
  for (const Case& c : cases) {
    // Each case builds fresh rules on port 8080, so only the served host and the Host header vary.
    const AccessRules rules(ListenAddress{c.served, 8080}, kToken);
    EXPECT_EQ(rules.HostAllowed(c.host), c.allowed) << c.served << " " << c.host;
  }
  // Port 80 may go unnamed.
  EXPECT_TRUE(AccessRules(ListenAddress{"127.0.0.1", 80}, kToken).HostAllowed("127.0.0.1"));
}

TEST(AccessRulesTest, TheCookieMustCarryThisStartsToken) {
  const AccessRules rules(ListenAddress{"127.0.0.1", 8080}, kToken);
  const std::string mine = std::string("reelboard-8080=") + kToken;
  struct Case {
    std::string header;
    bool allowed;
  };
  // The cookie named reelboard- plus the port must hold exactly the token, alone or among others,
  // with or without a space after the semicolon. A shortened token, an extra character, another
  // port or a longer name fails.
  const Case cases[] = {
      {mine, true},
      {"theme=dark; " + mine + "; lang=zh", true},
      {"theme=dark;" + mine, true},
      {"", false},
      {std::string("reelboard-8081=") + kToken, false},  // another shell's
      {mine.substr(0, mine.size() - 1), false},
      {mine + "0", false},
      {std::string("xreelboard-8080=") + kToken, false},
      {"reelboard-8080=", false},
  };
  for (const Case& c : cases) EXPECT_EQ(rules.CookieAllowed(c.header), c.allowed) << c.header;
  const std::string cookie = rules.TokenCookie();
  // The issued cookie starts with that name and token and carries HttpOnly and SameSite=Strict.
  EXPECT_TRUE(cookie.starts_with(mine + ";")) << cookie;
  EXPECT_NE(cookie.find("; HttpOnly"), std::string::npos) << cookie;
  EXPECT_NE(cookie.find("; SameSite=Strict"), std::string::npos) << cookie;
}

TEST(AccessRulesTest, TokensAre128RandomBits) {
  std::set<std::string> tokens;
  for (int i = 0; i < 20; ++i) {
    const std::optional<std::string> token = NewAccessToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->size(), 32u);
    EXPECT_EQ(token->find_first_not_of("0123456789abcdef"), std::string::npos) << *token;
    tokens.insert(*token);
  }
  // Twenty draws must give twenty distinct tokens; any repeat fails the test.
  EXPECT_EQ(tokens.size(), 20u);
}

}  // namespace
