// Who may use the web shell. A request must name the served address in its
// Host header, so that a page of another site whose host name was pointed
// at this machine cannot read the wall (DNS rebinding), and must carry the
// start's access token in a cookie. The token comes once, in the address
// printed at start; opening that address sets the cookie.
#ifndef REELBOARD_SHELL_ACCESS_RULES_H_
#define REELBOARD_SHELL_ACCESS_RULES_H_

#include <optional>
#include <string>
#include <string_view>

#include "shell/listen_address.h"

class AccessRules {
 public:
  // `served`: the address listened on, with the port actually taken.
  AccessRules(ListenAddress served, std::string token);

  // The served address itself, or localhost or 127.0.0.1, with the port;
  // when every address of the machine is served, any address written out
  // (only a host name can be pointed elsewhere).
  bool HostAllowed(std::string_view hostHeader) const;
  bool TokenMatches(std::string_view candidate) const;
  // Whether the Cookie header carries the token.
  bool CookieAllowed(std::string_view cookieHeader) const;
  // The Set-Cookie value that hands the token to the browser: never to a
  // script of the page, never with a request another site starts.
  std::string TokenCookie() const;

 private:
  // Cookies do not tell ports apart: two shells on one machine need
  // names of their own.
  std::string CookieName() const;

  ListenAddress served_;
  std::string token_;
};

// 128 bits from the system's random source, as hexadecimal digits; nothing
// when the source fails.
std::optional<std::string> NewAccessToken();

#endif  // REELBOARD_SHELL_ACCESS_RULES_H_
