#include "web/ydown.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>

#include "platform/files.h"
#include "platform/percent_encoding.h"
#include "platform/text.h"

namespace {

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1)";
constexpr std::u16string_view kScheme = u"http://";
// Each read takes at most this much, and is followed by a short pause, so
// that a download never floods the line while the user browses.
constexpr long kReadSize = 4095;
constexpr std::chrono::milliseconds kPauseAfterRead{10};
constexpr long kMostRedirects = 10;
constexpr long kStatusOk = 200;
// Below this rate for the stall limit, a transfer counts as stalled.
constexpr long kLeastBytesPerSecond = 1;

void StartHttpLibrary() {
  static std::once_flag started;
  std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Transfer {
  CURL* handle;
  const std::u16string* outputPath;
  const std::atomic<bool>* stopRequested;
  platform::OutputFile output;
  bool refused = false;  // the status was not 200: nothing is written
};

// Each thread keeps one handle and resets it for every download: making a
// handle costs more than a refused connection, and a run without network
// tries thousands of them.
CURL* HandleOfThisThread() {
  StartHttpLibrary();
  thread_local const std::unique_ptr<CURL, CurlCleanup> handle(curl_easy_init());
  if (handle) curl_easy_reset(handle.get());
  return handle.get();
}

long StatusOf(CURL* handle) {
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

size_t WriteBody(char* data, size_t, size_t size, void* context) {
  Transfer& transfer = *static_cast<Transfer*>(context);
  if (!transfer.output.isOpen()) {
    if (StatusOf(transfer.handle) != kStatusOk ||
        !transfer.output.Open(*transfer.outputPath)) {
      transfer.refused = true;
      return 0;
    }
  }
  if (!transfer.output.Write(std::string_view(data, size))) return 0;
  std::this_thread::sleep_for(kPauseAfterRead);
  return size;
}

int CheckStop(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const Transfer& transfer = *static_cast<const Transfer*>(context);
  return transfer.stopRequested != nullptr && transfer.stopRequested->load();
}

// The address as put on the request line.
std::string RequestUrl(const HttpAddress& address) {
  return "http://" + platform::ToUtf8(address.host) +
         platform::EncodeRequestPath(address.path);
}

}  // namespace

std::optional<HttpAddress> ParseHttpAddress(std::u16string_view url) {
  url = url.substr(0, url.find(u'#'));
  if (!url.starts_with(kScheme)) return std::nullopt;
  const std::u16string_view rest = url.substr(kScheme.size());
  const size_t slash = rest.find(u'/');
  if (slash == std::u16string_view::npos || slash == 0) return std::nullopt;
  return HttpAddress{std::u16string(rest.substr(0, slash)),
                     std::u16string(rest.substr(slash))};
}

YDown::YDown(const std::atomic<bool>* stopRequested, DownloadLimits limits)
    : stopRequested_(stopRequested), limits_(limits) {}

void YDown::Download(std::u16string url, std::u16string requestBody,
                     std::u16string outputPath, std::u16string headers) {
  this->url = std::move(url);
  this->requestBody = std::move(requestBody);
  this->outputPath = std::move(outputPath);
  this->headers = std::move(headers);
  const std::optional<HttpAddress> address = ParseHttpAddress(this->url);
  if (!address) return;

  CURL* curl = HandleOfThisThread();
  if (curl == nullptr) return;
  std::unique_ptr<curl_slist, HeaderListCleanup> headerList;
  if (!this->headers.empty())
    headerList.reset(curl_slist_append(nullptr, platform::ToUtf8(this->headers).c_str()));
  const std::string requestUrl = RequestUrl(*address);
  const std::string body = platform::ToUtf8(this->requestBody);
  Transfer transfer{curl, &this->outputPath, stopRequested_, {}, false};

  curl_easy_setopt(curl, CURLOPT_URL, requestUrl.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.total.count()));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(limits_.connect.count()));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLeastBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.stall.count()));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Every download has a connection of its own: a connection kept for the
  // next one waits out the server's delayed acknowledgement when a server
  // sends its answer in pieces.
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kReadSize);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckStop);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (!body.empty()) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  }
  curl_easy_perform(curl);

  // A 200 answer with an empty body, or one cut before its first byte,
  // still leaves its (empty) file, as a reader expects of a 200.
  if (!transfer.output.isOpen() && !transfer.refused &&
      StatusOf(curl) == kStatusOk)
    transfer.output.Open(this->outputPath);
}
