/*
 * Parses a host's command message into a number and a UTF-16 text, returning nothing, never a
 * partial command, when any part is malformed.
 */
#include "view/page_command.h"

#include <charconv>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // A -1 marks a character that is not a hex digit, which rejects the whole message.
  return -1;
}

}  // namespace

std::optional<PageCommand> ParseCommandMessage(std::string_view message, char separator) {
  const size_t end = message.find(separator);
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  PageCommand command;
  const std::string_view number = message.substr(0, end);
  const auto [last, error] =
      std::from_chars(number.data(), number.data() + number.size(), command.number);
  if (error != std::errc() || last != number.data() + number.size()) return std::nullopt;
  const std::string_view hex = message.substr(end + 1);
  // With ':' as the separator, "3:00410042" gives number 3 and text u"AB"; an empty text part is
  // accepted and gives an empty text.
  if (hex.size() % 4 != 0) return std::nullopt;
  command.text.reserve(hex.size() / 4);
  for (size_t i = 0; i < hex.size(); i += 4) {
    int unit = 0;
    for (size_t k = i; k < i + 4; ++k) {
      const int digit = HexValue(hex[k]);
      if (digit < 0) return std::nullopt;
      unit = unit * 16 + digit;
    }
    command.text += static_cast<char16_t>(unit);
  }
  return command;
}
