/*
 * Parses both the user's listen address and request Host headers into ListenAddress, using Split
 * to separate host from port and ParsePort to read the number. Split accepts only a bracketed IPv6
 * literal or a name of letters, digits, dots and hyphens. The host tests at the end use inet_pton,
 * so they recognise only numeric forms, plus the name localhost for loopback.
 */
#include "shell/listen_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/text.h"

namespace {

struct SplitAddress {
  std::string_view host;
  std::optional<std::string_view> port;
};

// "host", "host:port", "[v6]", "[v6]:port"; an IPv6 address must be
// bracketed, so that its colons are not taken for the port's.
std::optional<SplitAddress> Split(std::string_view text) {
  SplitAddress split;
  std::string_view rest;
  if (text.starts_with('[')) {
    const size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    split.host = text.substr(1, close - 1);
    if (!IsAddressLiteral(split.host) || split.host.find(':') == std::string_view::npos)
      return std::nullopt;
    rest = text.substr(close + 1);
  } else {
    const size_t colon = text.find(':');
    split.host = text.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    const bool nameCharacters = std::all_of(split.host.begin(), split.host.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
             c == '.' || c == '-';
    });
    if (!nameCharacters) return std::nullopt;
  }
  if (!rest.empty()) {
    // Anything after the host must be ':' and a port, so "[::1]x" fails. "host:" leaves an empty
    // port, which ParsePort rejects.
    if (rest.front() != ':') return std::nullopt;
    split.port = rest.substr(1);
  }
  return split;
}

std::optional<int> ParsePort(std::string_view text) {
  int port = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // from_chars accepts a minus sign, so "-1" parses and is then rejected by the range test. A
  // trailing non-digit leaves `end` short of the text's end, which also rejects it.
  if (text.empty() || text.size() > 5 || error != std::errc() ||
      end != text.data() + text.size() || port < 0 || port > 65535)
    return std::nullopt;
  return port;
}

}  // namespace

std::optional<ListenAddress> ParseListenAddress(std::string_view text) {
  if (text.find(':') == std::string_view::npos) {
    const std::optional<int> port = ParsePort(text);
    if (!port) return std::nullopt;
    return ListenAddress{kLoopbackHost, *port};
  }
  const std::optional<SplitAddress> split = Split(text);
  // A colon with an empty host, as in ":8080", is refused rather than taken to mean loopback.
  if (!split || split->host.empty() || !split->port) return std::nullopt;
  const std::optional<int> port = ParsePort(*split->port);
  if (!port) return std::nullopt;
  return ListenAddress{std::string(split->host), *port};
}

std::optional<ListenAddress> ParseHostHeader(std::string_view text) {
  const std::optional<SplitAddress> split = Split(text);
  if (!split || split->host.empty()) return std::nullopt;
  const std::optional<int> port = split->port ? ParsePort(*split->port) : 80;
  if (!port) return std::nullopt;
  return ListenAddress{platform::ToLowerAscii(split->host), *port};
}

std::string HostAndPort(std::string_view host, int port) {
  const std::string name = host.find(':') == std::string_view::npos
                               ? std::string(host)
                               : "[" + std::string(host) + "]";
  return name + ":" + std::to_string(port);
}

bool IsLoopbackHost(std::string_view host) {
  const std::string name(host);
  in_addr v4{};
  if (inet_pton(AF_INET, name.c_str(), &v4) == 1)
    return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, name.c_str(), &v6) == 1)
    return IN6_IS_ADDR_LOOPBACK(&v6);
  return platform::ToLowerAscii(host) == "localhost";
}

bool IsWildcardHost(std::string_view host) {
  const std::string name(host);
  in_addr v4{};
  if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return v4.s_addr == INADDR_ANY;
  in6_addr v6{};
  return inet_pton(AF_INET6, name.c_str(), &v6) == 1 && IN6_IS_ADDR_UNSPECIFIED(&v6);
}

bool IsAddressLiteral(std::string_view host) {
  const std::string name(host);
  // The buffer is sized for an IPv6 address, which also holds inet_pton's IPv4 result.
  std::array<unsigned char, sizeof(in6_addr)> bytes{};
  return inet_pton(AF_INET, name.c_str(), bytes.data()) == 1 ||
         inet_pton(AF_INET6, name.c_str(), bytes.data()) == 1;
}
