/*
 * Parses the bodies the tab script posts and writes text as JSON for the event stream.
 */
#include "shell/tab_protocol.h"

#include <charconv>

namespace tab_protocol {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

std::optional<PageCommand> ParsePageCommand(std::string_view body) {
  return ParseCommandMessage(body, '\n');
}

std::optional<TabReport> ParseTabReport(std::string_view body) {
  const size_t newline = body.find('\n');
  if (newline == std::string_view::npos) return std::nullopt;
  const std::string_view state = body.substr(0, newline);
  // A first line other than the two states is refused, as is a body with no newline; the path may
  // be empty.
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
