#include "shell/web_shell.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/shell.h"
#include "platform/stop_signals.h"
#include "shell/access_rules.h"
#include "shell/shell_server.h"
#include "shell/tab_events.h"
#include "shell/tab_host.h"
#include "shell/work_queue.h"
#include "view/reelboard_view.h"
#include "web/web_settings.h"

namespace {

// The address a browser opens: a wildcard address is reached on the
// machine itself through loopback.
std::string AddressToOpen(const ListenAddress& served, int port, const std::string& token) {
  std::string host = served.host;
  if (IsWildcardHost(host)) host = host.find(':') == std::string::npos ? kLoopbackHost : "::1";
  return "http://" + HostAndPort(host, port) + "/?token=" + token;
}

}  // namespace

int RunWebShell(WorkingFolder folder, const WebShellOptions& options) {
  // The stop signals wait for one thread that ends the run in order; every
  // thread started from here on leaves them to it.
  platform::BlockStopSignals();
  const std::optional<std::string> token = NewAccessToken();
  if (!token) {
    std::fprintf(stderr, "reelboard: the system gives no random bytes for an access token\n");
    return 1;
  }

  WorkQueue ui;
  TabEvents events;
  TabHost host(ui, events, PageAddresses(folder));
  ReelboardView view(host, folder);
  view.library().hosts = WebHostsFromEnvironment();
  ShellServer server(view, host, events, ui, PageAddresses(folder));
  const std::optional<int> port = server.Listen(options.address);
  if (!port) {
    std::fprintf(stderr, "reelboard: cannot listen on %s\n",
                 HostAndPort(options.address.host, options.address.port).c_str());
    return 1;
  }
  const ListenAddress served{options.address.host, *port};
  server.Start(AccessRules(served, *token));

  const std::string address = AddressToOpen(served, *port, *token);
  std::printf("%s\n", address.c_str());
  std::fflush(stdout);
  if (!IsLoopbackHost(served.host)) {
    std::fprintf(stderr,
                 "reelboard: warning: listening on %s, the wall is reachable from the "
                 "network (the address's token is still needed)\n",
                 HostAndPort(served.host, *port).c_str());
  }
  if (options.openBrowser) platform::OpenAddressInBrowser(address);

  std::thread uiThread([&ui] { ui.Run(); });
  ui.Post([&view] { view.OnInitialUpdate(); });
  platform::WaitForStopSignal();

  bool ended = false;
  ui.Call([&] { ended = view.ShutDown(); });
  ui.Close();
  uiThread.join();
  server.Stop();
  if (!ended) {
    // A worker is still inside a download; the view's destructor would
    // wait for it. Every file is written under a temporary name and
    // renamed, so leaving now leaves none half-written.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
  }
  return 0;
}
