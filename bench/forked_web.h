// A loopback web served from a child process, so that its threads, buffers
// and log of requests take no memory of the process being measured. Make it
// before the process starts any thread of its own.
#ifndef REELBOARD_BENCH_FORKED_WEB_H_
#define REELBOARD_BENCH_FORKED_WEB_H_

#include <sys/types.h>

#include <string>
#include <vector>

struct WebPage {
  std::string path;  // without the query
  std::string body;
  std::string contentType = "text/html";
};

class ForkedWeb {
 public:
  // Serves each page with status 200, and a 404 for any other path.
  explicit ForkedWeb(const std::vector<WebPage>& pages);
  // Stops the server and waits for the child.
  ~ForkedWeb();
  ForkedWeb(const ForkedWeb&) = delete;
  ForkedWeb& operator=(const ForkedWeb&) = delete;

  bool ok() const { return !host_.empty(); }
  // "127.0.0.1:PORT"; empty when the server could not start.
  const std::string& host() const { return host_; }

 private:
  pid_t child_ = -1;
  int socket_ = -1;  // the parent's end; closing it stops the child
  std::string host_;
};

#endif  // REELBOARD_BENCH_FORKED_WEB_H_
