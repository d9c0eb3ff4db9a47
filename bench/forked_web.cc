/*
 * Forks a child that runs the test server and writes its host, newline-ended, back over a socket
 * pair. The child then blocks until the parent closes its end in the destructor, which also reaps
 * it.
 */
#include "bench/forked_web.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/http_test_server.h"

namespace {

// The child's life: serve, tell the parent where, and wait for the parent
// to close its end of `channel`.
[[noreturn]] void ServeUntilParentCloses(int channel,
                                         const std::vector<WebPage>& pages) {
  {
    // Scoped so that the server is destroyed before _exit, which runs no destructors.
    testing_support::HttpTestServer server;
    for (const WebPage& page : pages)
      server.Respond(page.path, 200, page.body, page.contentType);
    const std::string host = server.host() + "\n";
    if (write(channel, host.data(), host.size()) ==
        static_cast<ssize_t>(host.size())) {
      char byte;
      while (read(channel, &byte, 1) > 0) {
      }
    }
  }
  _exit(0);
}

std::string ReadLine(int channel) {
  std::string line;
  char byte;
  while (read(channel, &byte, 1) == 1 && byte != '\n') line += byte;
  return line;
}

}  // namespace

ForkedWeb::ForkedWeb(const std::vector<WebPage>& pages) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  child_ = fork();
  if (child_ == 0) {
    // If the child kept this end open, it would never see end of file once the parent closes its
    // own.
    close(ends[0]);
    ServeUntilParentCloses(ends[1], pages);
  }
  close(ends[1]);
  socket_ = ends[0];
  if (child_ > 0) host_ = ReadLine(socket_);
}

ForkedWeb::~ForkedWeb() {
  // This must come first: the child exits only after seeing this end close.
  if (socket_ >= 0) close(socket_);
  if (child_ > 0) waitpid(child_, nullptr, 0);
}
