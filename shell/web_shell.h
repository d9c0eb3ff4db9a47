// The whole program without a window, shown in a browser tab: the view runs
// as in the desktop window, behind a web server that a tab reaches with the
// address printed at start.
#ifndef REELBOARD_SHELL_WEB_SHELL_H_
#define REELBOARD_SHELL_WEB_SHELL_H_

#include "collection/working_folder.h"
#include "shell/listen_address.h"

struct WebShellOptions {
  ListenAddress address;
  bool openBrowser = false;  // opens the address in the user's browser
};

// Runs the program until SIGINT or SIGTERM, then its shutdown. The first
// line on standard output is the address to open, with the start's access
// token; a line on standard error warns when the address is reachable from
// other machines. Returns the exit status: 0 after a stop signal, 1 when
// the address cannot be served. Call it before any thread is started.
int RunWebShell(WorkingFolder folder, const WebShellOptions& options);

#endif  // REELBOARD_SHELL_WEB_SHELL_H_
