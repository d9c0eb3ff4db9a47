/*
 * Starts from the default hosts and replaces each one whose environment variable is set.
 */
#include "web/web_settings.h"

#include "platform/files.h"

WebHosts WebHostsFromEnvironment() {
  WebHosts hosts;
  if (auto bing = platform::EnvironmentValue("REELBOARD_BING_HOST")) hosts.bing = *bing;
  if (auto sogou = platform::EnvironmentValue("REELBOARD_SOGOU_HOST")) hosts.sogou = *sogou;
  if (auto update = platform::EnvironmentValue("REELBOARD_UPDATE_HOST"))
    hosts.update = *update;
  return hosts;
}
