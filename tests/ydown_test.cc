/*
 * Tests YDown downloads against a local HTTP test server. They cover which addresses it fetches,
 * which responses leave a file and with what bytes, what reaches the request line and headers, and
 * how a total time limit, stall and connect limits, a stop flag and a dropped connection end a
 * transfer. They also cover proxy use, reuse of one object and two downloads at once. The fixture
 * clears the proxy variables and restores them afterwards, gives each Fetch its own output file in
 * a temporary folder, and NewTargets reports only the requests made since its last call.
 */
#include "web/ydown.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "tests/http_test_server.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

constexpr char kFormHeader[] = "Content-Type: application/x-www-form-urlencoded";
// The fixture saves these, clears them for every test, and puts them back when it is destroyed;
// the proxy test sets http_proxy itself.
constexpr const char* kProxyVariables[] = {"http_proxy", "all_proxy",
                                           "ALL_PROXY", "no_proxy", "NO_PROXY"};

// Restores the named environment variables on destruction.
class SavedEnvironment {
 public:
  // Records each variable's value, or its absence, so the destructor can overwrite the ones that
  // existed and unset the ones that did not, whatever a test changed in between.
  explicit SavedEnvironment(std::span<const char* const> names) {
    for (const char* name : names) {
      const char* value = getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value)
                                    : std::nullopt});
    }
  }
  ~SavedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Returns nullopt when no file was created, so the cases can tell that apart from a downloaded
// empty body.
std::optional<std::string> FileContent(const std::string& path) {
  if (!Exists(path)) return std::nullopt;
  return ReadBytes(path);
}

// `size` bytes that differ from piece to piece, NUL bytes included.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  // 251 is prime and 7 is not a multiple of it, so the values repeat only every 251 bytes; for
  // example, i = 0 gives a NUL and i = 37 gives 8. A lost, repeated or shifted byte therefore
  // changes the comparison.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

class YDownTest : public testing::Test {
 protected:
  // Members are built before this body runs, so environment_ has already saved the original values
  // when they are cleared here.
  YDownTest() {
    // A developer's proxy would otherwise receive the loopback requests.
    for (const char* name : kProxyVariables) unsetenv(name);
  }

  std::u16string Url(std::string_view target) const {
    return U16(server_.Url(target));
  }

  // Downloads into a fresh file and returns its content, if it was created.
  std::optional<std::string> Fetch(std::u16string url, YDown download = YDown(),
                                   std::u16string headers = u"") {
    // The counter names the files out1, out2 and so on, so a file left by an earlier case cannot
    // pass for this one's output.
    const std::string path = folder_.Native("out" + std::to_string(++fetches_));
    download.Download(std::move(url), u"", U16(path), std::move(headers));
    return FileContent(path);
  }

  // The request targets the server received since the last call.
  std::vector<std::string> NewTargets() {
    const std::vector<ReceivedRequest> requests = server_.requests();
    std::vector<std::string> targets;
    for (size_t i = seenRequests_; i < requests.size(); ++i)
      targets.push_back(requests[i].target);
    // Advancing the cursor makes the next call report only later requests.
    seenRequests_ = requests.size();
    return targets;
  }

  SavedEnvironment environment_{kProxyVariables};
  TempFolder folder_;
  HttpTestServer server_;
  int fetches_ = 0;
  size_t seenRequests_ = 0;
};

TEST_F(YDownTest, FetchesOnlyPlainHttpAddressesWithAPath) {
  server_.Respond("/path", 200, "page");
  struct Case {
    std::string url;     // HOST stands for the server's host and port
    std::string target;  // requested from the server; empty: nothing fetched
  };
  // Only a lowercase http scheme with a host and a path is fetched. Each refused form must leave
  // no file and send no request.
  const Case cases[] = {
      {"http://HOST/path?q=1", "/path?q=1"},
      {"https://HOST/path", ""},
      {"HTTP://HOST/path", ""},
      {"http://HOST", ""},
      {"http:///HOST/path", ""},
      {" http://HOST/path", ""},
  };
  for (const Case& c : cases) {
    std::string url = c.url;
    url.replace(url.find("HOST"), 4, server_.host());
    std::optional<std::string> content;
    std::vector<std::string> targets;
    // An empty target means no file is expected (nullopt) and no request.
    if (!c.target.empty()) {
      content = "page";
      targets = {c.target};
    }
    EXPECT_EQ(Fetch(U16(url)), content) << c.url;
    EXPECT_EQ(NewTargets(), targets) << c.url;
  }
}

TEST_F(YDownTest, OnlyAFinal200LeavesAFileHoldingTheBodyUnchanged) {
  const std::string binary = Pattern(9000);
  // The gzip header on bytes that are not compressed checks that YDown writes the body without
  // decoding it.
  server_.Handle("/binary", [&](const auto&, httplib::Response& res) {
    // Declared compressed but not: the bytes must still arrive as sent.
    res.set_header("Content-Encoding", "gzip");
    res.set_content(binary, "application/octet-stream");
  });
  server_.Respond("/empty", 200, "");
  server_.Respond("/missing", 404, "no such page");
  server_.Respond("/broken", 500, "server error");
  server_.Redirect("/moved", "/binary");
  server_.Redirect("/loop", "/loop");
  struct Case {
    std::string target;
    std::optional<std::string> content;
  };
  // A 404 or 500 leaves no file even though the server sends a body, a redirect is followed to its
  // target, and a redirect that loops to itself leaves no file.
  const Case cases[] = {
      {"/binary", binary},        {"/empty", ""},
      {"/missing", std::nullopt}, {"/broken", std::nullopt},
      {"/moved", binary},         {"/loop", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fetch(Url(c.target)), c.content) << c.target;
}

TEST_F(YDownTest, SendsAGetWithTheUserAgentAndTheExtraHeader) {
  server_.Respond("/page", 200, "page");
  // ASSERT, not EXPECT, so that requests()[0] is never read when nothing arrived.
  ASSERT_EQ(Fetch(Url("/page"), YDown(), U16(kFormHeader)), "page");
  ASSERT_EQ(server_.requests().size(), 1u);
  const ReceivedRequest request = server_.requests()[0];
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.Header("User-Agent"),
            "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1)");
  EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(YDownTest, EscapesOnTheRequestLineWhatHttpForbidsAndDropsTheFragment) {
  struct Case {
    std::string target;
    std::string requestedTarget;
  };
  // The UTF-8 bytes of non-ASCII characters, a space and a tab become %XX escapes; an escape
  // already present (%41) stays as it is; everything from # on is not sent.
  const Case cases[] = {
      {"/web?query=让子弹飞 2010",
       "/web?query=%E8%AE%A9%E5%AD%90%E5%BC%B9%E9%A3%9E%202010"},
      {"/a\tb?c d#e f", "/a%09b?c%20d"},
      {"/page.html#top", "/page.html"},
      {"/caf\xC3\xA9/x?y=1&z=%41", "/caf%C3%A9/x?y=1&z=%41"},
  };
  for (const Case& c : cases) {
    Fetch(Url(c.target));
    EXPECT_EQ(NewTargets(), std::vector<std::string>{c.requestedTarget});
  }
}

TEST_F(YDownTest, TimeLimitEndsAStalledTransferKeepingWhatArrived) {
  const std::string body = Pattern(10000);
  // The server sends 3000 bytes and then waits 10 s, so the 500 ms total limit ends the transfer
  // and the file holds exactly those 3000 bytes.
  server_.StallAfter("/stall", body, 3000, /*resumeAfter=*/10s);
  EXPECT_EQ(Fetch(Url("/stall"), YDown(nullptr, {.total = 500ms})), body.substr(0, 3000));
}

// A port on loopback whose listener never accepts, with its queue already
// full, so that a new connection is never answered.
class UnansweredPort {
 public:
  UnansweredPort() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind lets the system choose a free port, which getsockname then
    // reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 0) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("no listener");
    port_ = ntohs(address.sin_port);
    // The sockets are non-blocking so that connect returns at once; its result is ignored because
    // only the queued attempts matter.
    for (int& queued : queued_) {
      queued = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      connect(queued, reinterpret_cast<sockaddr*>(&address), length);
    }
    std::this_thread::sleep_for(100ms);  // the queued ones are in by now
  }
  ~UnansweredPort() {
    for (int queued : queued_) close(queued);
    close(listener_);
  }
  std::u16string Url() const {
    return U16("http://127.0.0.1:" + std::to_string(port_) + "/page");
  }

 private:
  int listener_ = -1;
  int queued_[2] = {-1, -1};
  int port_ = 0;
};

TEST_F(YDownTest, StallAndConnectLimitsEndADownloadLongBeforeTheTimeLimit) {
  server_.StallAfter("/headers-then-nothing", Pattern(10000), 0, 60s);
  server_.Silent("/nothing");
  const UnansweredPort unanswered;
  constexpr auto kTotal = 30s;
  struct Case {
    const char* what;
    std::u16string url;
    DownloadLimits limits;
    std::optional<std::string> content;
  };
  // Each case shortens a single limit to a second or less and leaves the others at 30 s. Headers
  // followed by silence leave an empty file, while no answer or no connection leaves no file.
  const Case cases[] = {
      {"the body stalls", Url("/headers-then-nothing"), {kTotal, 1s, kTotal}, ""},
      {"no answer at all", Url("/nothing"), {kTotal, 1s, kTotal}, std::nullopt},
      {"no connection", unanswered.Url(), {kTotal, kTotal, 300ms}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch(c.url, YDown(nullptr, c.limits)), c.content) << c.what;
    // Finishing well under the 30 s limits shows that the shortened limit ended the download.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << c.what;
  }
}

TEST_F(YDownTest, ConnectionClosedMidBodyKeepsWhatArrived) {
  const std::string body = Pattern(10000);
  // The server closes the connection after 6000 of the 10000 bytes; the part that arrived is kept.
  server_.CloseAfter("/cut", body, 6000);
  EXPECT_EQ(Fetch(Url("/cut")), body.substr(0, 6000));
}

TEST_F(YDownTest, StopFlagEndsAStalledTransferBeforeTheTimeLimit) {
  const std::string body = Pattern(10000);
  server_.StallAfter("/stall", body, 3000, /*resumeAfter=*/20s);
  const std::string path = folder_.Native("stopped");
  std::atomic<bool> stopRequested = false;
  // Polls for up to 1000 × 5 ms = 5 s, then sets the flag even if the 3000 bytes have not shown
  // up.
  std::thread stopper([&] {
    // Stop once the first part has arrived.
    for (int i = 0; i < 1000 && ReadBytes(path).size() < 3000; ++i)
      std::this_thread::sleep_for(5ms);
    stopRequested = true;
  });
  constexpr auto kTimeLimit = 8s;
  const auto start = std::chrono::steady_clock::now();
  YDown(&stopRequested, {.total = kTimeLimit}).Download(Url("/stall"), u"", U16(path), u"");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  stopper.join();
  // Ending before the 8 s limit shows that the flag, not the time limit, stopped the transfer.
  EXPECT_LT(elapsed, kTimeLimit);
  EXPECT_EQ(FileContent(path), body.substr(0, 3000));
}

TEST_F(YDownTest, GoesThroughTheProxyNamedInHttpProxy) {
  // A .invalid host never resolves, so only the proxy can answer; the proxy receives the full
  // address as the request target.
  server_.Respond("http://movies.invalid/page", 200, "from the proxy");
  setenv("http_proxy", ("http://" + server_.host()).c_str(), 1);
  EXPECT_EQ(Fetch(u"http://movies.invalid/page"), "from the proxy");
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(server_.requests()[0].target, "http://movies.invalid/page");
}

TEST_F(YDownTest, OneObjectServesSeveralDownloads) {
  server_.Respond("/one", 200, "first");
  server_.Respond("/two", 200, "second");
  YDown download;
  const std::u16string first = folder_.Wide("first");
  const std::u16string second = folder_.Wide("second");
  download.Download(Url("/one"), u"", first, u"");
  download.Download(Url("/two"), u"", second, U16(kFormHeader));
  EXPECT_EQ(FileContent(folder_.Native("first")), "first");
  EXPECT_EQ(FileContent(folder_.Native("second")), "second");
  // After two calls, the object's fields hold the arguments of the last call.
  EXPECT_EQ(download.url, Url("/two"));
  EXPECT_EQ(download.outputPath, second);
  EXPECT_EQ(download.headers, U16(kFormHeader));
}

TEST_F(YDownTest, ConcurrentDownloadsKeepTheirFilesApart) {
  // The two bodies differ, so a file that received the other thread's bytes fails the comparison.
  const std::string bodies[] = {Pattern(20000), std::string(20000, 'x')};
  server_.Respond("/0", 200, bodies[0], "application/octet-stream");
  server_.Respond("/1", 200, bodies[1], "application/octet-stream");
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i) {
    threads.emplace_back([&, i] {
      YDown().Download(Url("/" + std::to_string(i)), u"",
                       folder_.Wide("parallel" + std::to_string(i)), u"");
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(FileContent(folder_.Native("parallel" + std::to_string(i))),
              bodies[i]);
}

}  // namespace
