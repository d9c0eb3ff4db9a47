// One HTTP download into a file. Every network access of the program goes
// through it: result pages, information pages, posters and the update
// check. Callers judge the outcome by the file they find afterwards.
#ifndef REELBOARD_WEB_YDOWN_H_
#define REELBOARD_WEB_YDOWN_H_

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

constexpr std::chrono::milliseconds kDownloadTimeLimit{480'000};
// A server that accepts the connection and then sends nothing fails the
// download after this long instead of holding it for the whole time limit.
constexpr std::chrono::seconds kStallLimit{60};
constexpr std::chrono::milliseconds kConnectLimit{30'000};

// How long one download may take: in all, without receiving a byte
// (counted in whole seconds), and to connect.
struct DownloadLimits {
  std::chrono::milliseconds total = kDownloadTimeLimit;
  std::chrono::seconds stall = kStallLimit;
  std::chrono::milliseconds connect = kConnectLimit;
};

// The one extra header of page and answer requests; pictures are asked for
// with their own.
inline constexpr std::u16string_view kFormHeader =
    u"Content-Type: application/x-www-form-urlencoded";

// The parts of an address the fetcher accepts: "http://" (exactly), a host
// (which may carry ":port") and a path that starts with '/'. A fragment
// ("#" and what follows) names a place within the page, never part of the
// request, and is dropped first, as browsers do.
struct HttpAddress {
  std::u16string host;
  std::u16string path;  // query included
};
std::optional<HttpAddress> ParseHttpAddress(std::u16string_view url);

class YDown {
 public:
  // A transfer ends at one of the limits, or soon after `stopRequested`
  // turns true; what arrived until then stays in the file.
  explicit YDown(const std::atomic<bool>* stopRequested = nullptr,
                 DownloadLimits limits = {});
  virtual ~YDown() = default;

  // GET `url` (POST when `requestBody` is not empty) with the one extra
  // header line `headers`, following redirects. Only a final status 200
  // creates `outputPath`, which then receives the body unchanged.
  void Download(std::u16string url, std::u16string requestBody,
                std::u16string outputPath, std::u16string headers);

  // The arguments of the last download.
  std::u16string url;
  std::u16string requestBody;
  std::u16string outputPath;
  std::u16string headers;

 private:
  const std::atomic<bool>* stopRequested_;
  DownloadLimits limits_;
};

#endif  // REELBOARD_WEB_YDOWN_H_
