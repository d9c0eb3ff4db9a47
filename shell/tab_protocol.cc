#include "shell/tab_protocol.h"

#include <charconv>

namespace tab_protocol {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<PageCommand> ParsePageCommand(std::string_view body) {
  const size_t newline = body.find('\n');
  if (newline == std::string_view::npos) return std::nullopt;
  PageCommand command;
  const std::string_view number = body.substr(0, newline);
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), command.number);
  if (number.empty() || error != std::errc() || end != number.data() + number.size())
    return std::nullopt;
  const std::string_view hex = body.substr(newline + 1);
  if (hex.size() % 4 != 0) return std::nullopt;
  command.text.reserve(hex.size() / 4);
  for (size_t i = 0; i < hex.size(); i += 4) {
    int unit = 0;
    for (size_t k = 0; k < 4; ++k) {
      const int digit = HexValue(hex[i + k]);
      if (digit < 0) return std::nullopt;
      unit = unit * 16 + digit;
    }
    command.text += static_cast<char16_t>(unit);
  }
  return command;
}

std::optional<TabReport> ParseTabReport(std::string_view body) {
  const size_t newline = body.find('\n');
  if (newline == std::string_view::npos) return std::nullopt;
  const std::string_view state = body.substr(0, newline);
  if (state != "active" && state != "background") return std::nullopt;
  return TabReport{state == "active", std::string(body.substr(newline + 1))};
}

void AppendJsonString(std::string& out, std::u16string_view text) {
  out += '"';
  for (const char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\') {
      out += static_cast<char>(unit);
      continue;
    }
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(unit >> shift) & 0xF];
  }
  out += '"';
}

}  // namespace tab_protocol
