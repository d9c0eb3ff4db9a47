// Where the web shell listens, as the user names it: [ADDR:]PORT, and what
// an address says about who can reach it.
#ifndef REELBOARD_SHELL_LISTEN_ADDRESS_H_
#define REELBOARD_SHELL_LISTEN_ADDRESS_H_

#include <optional>
#include <string>
#include <string_view>

// The machine's own loopback address: nobody else reaches it.
inline constexpr char kLoopbackHost[] = "127.0.0.1";

struct ListenAddress {
  std::string host = kLoopbackHost;  // an address or a name; IPv6 unbracketed
  int port = 0;                      // 0: any free port
  bool operator==(const ListenAddress&) const = default;
};

// "8080", "127.0.0.1:8080", "0.0.0.0:8080", "[::1]:8080", "nas.local:8080";
// nothing for anything else.
std::optional<ListenAddress> ParseListenAddress(std::string_view text);

// The host and port of a Host header ("example.org:8080", "[::1]:8080";
// port 80 when it names none); nothing when it is malformed.
std::optional<ListenAddress> ParseHostHeader(std::string_view text);

// host:port as an address bar or a Host header writes it: an IPv6 address
// in brackets.
std::string HostAndPort(std::string_view host, int port);

// Whether only this machine reaches `host`: 127.0.0.0/8, ::1, localhost.
bool IsLoopbackHost(std::string_view host);
// Whether `host` stands for every address of the machine (0.0.0.0, ::).
bool IsWildcardHost(std::string_view host);
// Whether `host` is an IP address written out rather than a name.
bool IsAddressLiteral(std::string_view host);

#endif  // REELBOARD_SHELL_LISTEN_ADDRESS_H_
