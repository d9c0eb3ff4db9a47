// A loopback HTTP server for tests: it answers on 127.0.0.1 at a free port
// from a background thread, serves the responses registered per path, and
// logs every request it receives. Kept in the header so that any test file
// can use it without further build set-up.
#ifndef REELBOARD_TESTS_HTTP_TEST_SERVER_H_
#define REELBOARD_TESTS_HTTP_TEST_SERVER_H_

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

struct ReceivedRequest {
  std::string method;
  // As on the request line: path and query, or the whole url when the
  // server is used as a proxy.
  std::string target;
  httplib::Headers headers;

  // The first value of header `name` (any case), or "" when there is none.
  std::string Header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
  }
};

class HttpTestServer {
 public:
  using Handler =
      std::function<void(const httplib::Request&, httplib::Response&)>;

  HttpTestServer() {
    // Idle kept-alive connections hold a worker, which delays the shutdown.
    server_.set_keep_alive_timeout(1);
    // Enough workers for every download a run has in flight at once (ten
    // poster workers and a fetch), even when each one stalls.
    server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server_.Get(".*", [this](const auto& req, auto& res) { Serve(req, res); });
    server_.Post(".*", [this](const auto& req, auto& res) { Serve(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ < 0) throw std::runtime_error("test server: no free port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing until the accept loop runs.
    while (!server_.is_running())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~HttpTestServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    stopped_.notify_all();
    server_.stop();
    thread_.join();
  }

  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // "127.0.0.1:PORT"
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string Url(std::string_view target) const {
    return "http://" + host() + std::string(target);
  }

  // Serves GET and POST requests for `path`, the decoded path without the
  // query (the whole url for a proxy request). Other paths get a 404.
  void Handle(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[path] = std::move(handler);
  }

  void Respond(const std::string& path, int status, std::string body,
               std::string contentType = "text/html") {
    Handle(path, [=](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, contentType);
    });
  }

  void Redirect(const std::string& path, std::string location) {
    Handle(path, [=](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(location);
    });
  }

  // Sends the first `sentBytes` of `body`, then waits. When the server stops
  // first, the connection is dropped; when `resumeAfter` passes first, the
  // rest follows, so a client that should have given up gets it all.
  void StallAfter(const std::string& path, std::string body, size_t sentBytes,
                  std::chrono::milliseconds resumeAfter) {
    Handle(path, [=, this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(
          body.size(), "application/octet-stream",
          [=, this](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset < sentBytes)
              return sink.write(body.data() + offset, sentBytes - offset);
            if (WaitForStop(resumeAfter)) return false;
            return sink.write(body.data() + offset, body.size() - offset);
          });
    });
  }

  // Takes the request and answers nothing, not even a status line, until
  // the server stops.
  void Silent(const std::string& path) {
    Handle(path, [this](const httplib::Request&, httplib::Response& res) {
      WaitForStop(std::chrono::hours(1));
      res.status = 503;
    });
  }

  // Announces the whole `body` but closes the connection after its first
  // `sentBytes`.
  void CloseAfter(const std::string& path, std::string body, size_t sentBytes) {
    Handle(path, [=](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(
          body.size(), "application/octet-stream",
          [=](size_t offset, size_t, httplib::DataSink& sink) {
            return offset < sentBytes &&
                   sink.write(body.data() + offset, sentBytes - offset);
          });
    });
  }

  std::vector<ReceivedRequest> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  void Serve(const httplib::Request& req, httplib::Response& res) {
    Handler handler;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back({req.method, req.target, req.headers});
      const auto found = handlers_.find(req.path);
      if (found != handlers_.end()) handler = found->second;
    }
    if (handler) {
      handler(req, res);
    } else {
      res.status = 404;
      res.set_content("not found", "text/plain");
    }
  }

  // True when the server stopped within `limit`.
  bool WaitForStop(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return stopped_.wait_for(lock, limit, [this] { return stopping_; });
  }

  static constexpr size_t kWorkers = 16;

  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::string, Handler> handlers_;
  std::vector<ReceivedRequest> requests_;
};

}  // namespace testing_support

#endif  // REELBOARD_TESTS_HTTP_TEST_SERVER_H_
