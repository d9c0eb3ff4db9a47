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

// The parts of an address the fetcher accepts: "http://" (exactly), a host
// (which may carry ":port") and a path that starts with '/'.
struct HttpAddress {
  std::u16string host;
  std::u16string path;  // query included
};
std::optional<HttpAddress> ParseHttpAddress(std::u16string_view url);

// The address as put on the request line: UTF-8, with what HTTP does not
// allow there (spaces, control characters, '#', bytes above 0x7F)
// percent-encoded in the path.
std::string RequestUrl(const HttpAddress& address);

class YDown {
 public:
  // A transfer ends at the time limit, or soon after `stopRequested` turns
  // true; what arrived until then stays in the file.
  explicit YDown(const std::atomic<bool>* stopRequested = nullptr,
                 std::chrono::milliseconds timeLimit = kDownloadTimeLimit);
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
  std::chrono::milliseconds timeLimit_;
};

#endif  // REELBOARD_WEB_YDOWN_H_
