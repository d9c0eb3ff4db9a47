/*
 * Checks ParseBridgeMessage. A message is a decimal number, one space, then four hex digits per
 * UTF-16 code unit, each kept as it is, lone surrogates too. Any other shape gives nullopt: stray
 * spaces, short or non-hex groups, or an eleven-digit number.
 */
#include "desktop/script_bridge.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptBridgeTest, ReadsTheNumberAndEveryCodeUnitOfTheText) {
  const struct {
    const char* message;
    PageCommand command;
  } cases[] = {
      {"1 002f0061", {1, u"/a"}},
      {"3 ", {3, u""}},
      {"-7 0041", {-7, u"A"}},
      {"2 7247dce9", {2, u"片\xDCE9"}},  // a lone surrogate survives
      {"5 D83DDE00", {5, u"\U0001F600"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseBridgeMessage(c.message), c.command) << c.message;
}

TEST(ScriptBridgeTest, RefusesOtherMessages) {
  for (const char* message :
       {"", "1", "10041", " 0041", "x 0041", "1x 0041", "1 004", "1 00g1",
        "1 0041 ", "99999999999 0041"})
    EXPECT_EQ(ParseBridgeMessage(message), std::nullopt) << message;
}

}  // namespace
