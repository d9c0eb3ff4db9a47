// Where the outside services live. Each host may carry ":port"; the
// defaults are the public services, and tests point them at loopback.
#ifndef REELBOARD_WEB_WEB_SETTINGS_H_
#define REELBOARD_WEB_WEB_SETTINGS_H_

#include <string>

struct WebHosts {
  std::u16string bing = u"www.bing.com";
  std::u16string sogou = u"www.sogou.com";
  std::u16string update;  // empty: no update service
};

// REELBOARD_BING_HOST, REELBOARD_SOGOU_HOST and REELBOARD_UPDATE_HOST,
// where set, replace the defaults.
WebHosts WebHostsFromEnvironment();

#endif  // REELBOARD_WEB_WEB_SETTINGS_H_
