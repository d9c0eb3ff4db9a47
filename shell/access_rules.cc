/*
 * Host checks compare lowercased hosts with exact ports. Cookie checks look for the per-port
 * cookie name and compare its value against the token with SameSecret. NewAccessToken makes the
 * token that the constructor stores.
 */
#include "shell/access_rules.h"

#include "platform/system_random.h"
#include "platform/text.h"

namespace {

constexpr size_t kTokenBytes = 16;

// Takes as long for every candidate of the token's length, so the time of
// an answer tells nothing of how much of a guess was right.
bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i)
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

AccessRules::AccessRules(ListenAddress served, std::string token)
    : served_(std::move(served)), token_(std::move(token)) {
  // ParseHostHeader lowercases the hosts it returns, so the served host is lowercased here too.
  // Without this, a mixed-case served name would never match.
  served_.host = platform::ToLowerAscii(served_.host);
}

bool AccessRules::HostAllowed(std::string_view hostHeader) const {
  const std::optional<ListenAddress> named = ParseHostHeader(hostHeader);
  // The port must match exactly. A Host header that names no port counts as port 80.
  if (!named || named->port != served_.port) return false;
  if (named->host == served_.host || named->host == "localhost" ||
      named->host == kLoopbackHost)
    return true;
  return IsWildcardHost(served_.host) && IsAddressLiteral(named->host);
}

bool AccessRules::TokenMatches(std::string_view candidate) const {
  return SameSecret(candidate, token_);
}

bool AccessRules::CookieAllowed(std::string_view cookieHeader) const {
  const std::string name = CookieName();
  while (!cookieHeader.empty()) {
    const size_t end = cookieHeader.find(';');
    const std::string_view pair = platform::TrimAsciiSpace(cookieHeader.substr(0, end));
    // When no ';' is left, the last pair takes the rest of the header and the loop ends. Every
    // pair is tried, so a duplicate cookie of the same name still passes if any copy holds the
    // token.
    cookieHeader.remove_prefix(end == std::string_view::npos ? cookieHeader.size() : end + 1);
    const size_t equals = pair.find('=');
    if (equals != std::string_view::npos && pair.substr(0, equals) == name &&
        TokenMatches(pair.substr(equals + 1)))
      return true;
  }
  return false;
}

std::string AccessRules::TokenCookie() const {
  return CookieName() + "=" + token_ + "; Path=/; HttpOnly; SameSite=Strict";
}

std::string AccessRules::CookieName() const {
  return "reelboard-" + std::to_string(served_.port);
}

std::optional<std::string> NewAccessToken() {
  const std::optional<std::string> bytes = platform::SystemRandomBytes(kTokenBytes);
  if (!bytes) return std::nullopt;
  constexpr char kDigits[] = "0123456789abcdef";
  std::string token;
  for (const char c : *bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Writes the high nibble first, so each of the 16 bytes gives two digits and the token has 32.
    // For example, the byte 0xA7 becomes "a7".
    token += kDigits[byte >> 4];
    token += kDigits[byte & 0xF];
  }
  return token;
}
