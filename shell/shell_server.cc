#include "shell/shell_server.h"

#include <charconv>
#include <chrono>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/listen_queue.h"
#include "shell/tab_protocol.h"
#include "shell/tab_script.h"

using httplib::Request;
using httplib::Response;
using namespace tab_protocol;

namespace {

// Each open connection holds a thread for as long as it stays open: a
// browser keeps about six per tab, besides one event stream per tab.
constexpr size_t kServerThreads = 64;
// Idle connections are let go after this long, which also bounds how long
// the end of the program waits for them.
constexpr time_t kKeepAliveSeconds = 2;
constexpr size_t kRequestsPerConnection = 1000;
// Page commands carry a few lines of text.
constexpr size_t kLargestBody = 1 << 20;

// An event stream sends a comment this often when nothing happens, so a
// tab that went away is noticed and its thread freed.
constexpr std::chrono::seconds kEventStreamPulse{15};
constexpr char kPulse[] = ":\n\n";
// A burst of status texts reaches a tab as a few, the latest last.
constexpr std::chrono::milliseconds kLeastEventGap{100};

constexpr char kNoStore[] = "no-store";
constexpr char kThumbnailCaching[] = "private, max-age=31536000, immutable";
constexpr char kPictureCaching[] = "private, no-cache";

// Bodies go out as they are: the library would compress text with its
// slowest setting, which a wall of thousands of tiles cannot wait for.
void Send(Response& response, int status, std::string body, const char* contentType) {
  response.status = status;
  if (body.empty()) return;
  auto shared = std::make_shared<const std::string>(std::move(body));
  response.set_content_provider(
      shared->size(), contentType,
      [shared](size_t offset, size_t length, httplib::DataSink& sink) {
        return sink.write(shared->data() + offset, length);
      });
}

const char* RefusalText(int status) {
  switch (status) {
    case 400: return "bad request\n";
    case 403: return "forbidden\n";
    case 404: return "not found\n";
    case 405: return "method not allowed\n";
    default: return "unavailable\n";
  }
}

void Refuse(Response& response, int status) {
  response.set_header("Cache-Control", kNoStore);
  Send(response, status, RefusalText(status), "text/plain; charset=utf-8");
}

void SendPage(Response& response, std::string page) {
  response.set_header("Cache-Control", kNoStore);
  Send(response, 200, std::move(page), "text/html; charset=utf-8");
}

}  // namespace

ShellServer::ShellServer(ReelboardView& view, TabHost& host, TabEvents& events,
                         WorkQueue& ui, PageAddresses pages)
    : view_(view), host_(host), events_(events), ui_(ui), pages_(std::move(pages)) {
  // The library takes the queue by a plain pointer and owns it from then on.
  server_.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
  server_.set_tcp_nodelay(true);
  server_.set_keep_alive_timeout(kKeepAliveSeconds);
  server_.set_keep_alive_max_count(kRequestsPerConnection);
  server_.set_payload_max_length(kLargestBody);
  // Requests without a body are answered before the library's routing;
  // those with one once it has read the body.
  server_.set_pre_routing_handler([this](const Request& request, Response& response) {
    if (request.method != "GET" && request.method != "HEAD")
      return httplib::Server::HandlerResponse::Unhandled;
    Answer(request, response);
    return httplib::Server::HandlerResponse::Handled;
  });
  const auto answer = [this](const Request& request, Response& response) {
    Answer(request, response);
  };
  server_.Post(".*", answer);
  server_.Put(".*", answer);
  server_.Patch(".*", answer);
  server_.Delete(".*", answer);
  server_.Options(".*", answer);
}

ShellServer::~ShellServer() { Stop(); }

std::optional<int> ShellServer::Listen(const ListenAddress& address) {
  int port = address.port;
  if (port == 0)
    port = server_.bind_to_any_port(address.host);
  else if (!server_.bind_to_port(address.host, port))
    port = 0;
  if (port <= 0) return std::nullopt;
  // The library listens with a queue of five.
  platform::LengthenListenQueue(server_.listeningSocket());
  return port;
}

void ShellServer::Start(AccessRules rules) {
  rules_.emplace(std::move(rules));
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // Stop does nothing until the server runs.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ShellServer::Stop() {
  events_.Close();
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

void ShellServer::Answer(const Request& request, Response& response) {
  if (!rules_->HostAllowed(request.get_header_value("Host"))) return Refuse(response, 403);
  if (request.method == "GET" && request.path == "/" && request.has_param("token"))
    return AdmitToken(request, response);
  if (!rules_->CookieAllowed(request.get_header_value("Cookie")))
    return Refuse(response, 403);
  if (request.method == "GET") return AnswerGet(request, response);
  if (request.method == "POST") return AnswerPost(request, response);
  Refuse(response, 405);
}

void ShellServer::AdmitToken(const Request& request, Response& response) {
  if (!rules_->TokenMatches(request.get_param_value("token"))) return Refuse(response, 403);
  response.set_header("Set-Cookie", rules_->TokenCookie());
  response.set_header("Cache-Control", kNoStore);
  // The address with the token stays out of what the next page is told.
  response.set_header("Referrer-Policy", "no-referrer");
  response.set_redirect("/", 303);
}

void ShellServer::AnswerGet(const Request& request, Response& response) {
  const std::string& path = request.path;
  if (path == "/") {
    response.set_header("Cache-Control", kNoStore);
    return response.set_redirect(host_.ShownPath(), 302);
  }
  if (path == kEventsPath) return StreamEvents(request, response);
  // Browsers ask for an icon by themselves; there is none.
  if (path == "/favicon.ico") {
    response.status = 204;
    return;
  }
  if (path == kPlaceholderPath) return ServePlaceholder(response);
  if (const std::optional<std::u16string> file = pages_.PageFile(path))
    return ServePage(*file, response);
  if (IsPicturePath(path)) return ServePicture(request, response);
  Refuse(response, 404);
}

void ShellServer::AnswerPost(const Request& request, Response& response) {
  if (!request.has_header(kScriptHeader)) return Refuse(response, 403);
  if (request.path == kCommandPath) return TakeCommand(request, response);
  if (request.path == kTabPath) return TakeReport(request, response);
  Refuse(response, 404);
}

void ShellServer::ServePage(const std::u16string& file, Response& response) {
  // Taken before the page is read: a navigation made in between, to a page
  // written anew, then reaches the tab as well.
  const uint64_t serial = events_.navigationSerial();
  const std::optional<std::string> page = platform::ReadFileBytes(file);
  if (!page) return Refuse(response, 404);
  SendPage(response, PageWithTabScript(*page, serial));
}

void ShellServer::ServePlaceholder(Response& response) {
  const uint64_t serial = events_.navigationSerial();
  SendPage(response, PlaceholderPage(host_.PlaceholderMarkup(), serial));
}

void ShellServer::ServePicture(const Request& request, Response& response) {
  if (!pictures_.ready()) {
    ui_.Call([this] {
      if (view_.ready()) pictures_.TakeFolders(view_.library().collection);
    });
  }
  const std::optional<CollectionPictures::Picture> picture = pictures_.Open(request.path);
  if (!picture) return Refuse(response, 404);
  response.set_header("ETag", picture->entityTag);
  response.set_header("Cache-Control",
                      IsThumbnailPath(request.path) ? kThumbnailCaching : kPictureCaching);
  if (MatchesEntityTag(request.get_header_value("If-None-Match"), picture->entityTag)) {
    response.status = 304;
    return;
  }
  std::string bytes;
  if (!picture->file->AppendAll(bytes))
    return Refuse(response, 404);
  // JPEG is not compressed by the library, so the body goes as it is.
  response.status = 200;
  response.body = std::move(bytes);
  response.set_header("Content-Type", "image/jpeg");
}

void ShellServer::StreamEvents(const Request& request, Response& response) {
  auto seen = std::make_shared<TabEvents::Seen>();
  const std::string after = request.get_param_value("after");
  const auto [end, error] =
      std::from_chars(after.data(), after.data() + after.size(), seen->navigation);
  if (after.empty() || error != std::errc() || end != after.data() + after.size())
    seen->navigation = events_.navigationSerial();
  response.set_header("Cache-Control", kNoStore);
  response.set_chunked_content_provider(
      "text/event-stream", [this, seen](size_t, httplib::DataSink& sink) {
        const std::optional<std::string> events = events_.Next(*seen, kEventStreamPulse);
        if (!events) {
          sink.done();
          return true;
        }
        const std::string_view text = events->empty() ? std::string_view(kPulse) : *events;
        if (!sink.write(text.data(), text.size())) return false;
        std::this_thread::sleep_for(kLeastEventGap);
        return true;
      });
}

void ShellServer::TakeCommand(const Request& request, Response& response) {
  std::optional<PageCommand> command = ParsePageCommand(request.body);
  if (!command) return Refuse(response, 400);
  bool accepted = false;
  std::optional<std::string> page;
  const bool ran = ui_.Call([&] {
    host_.BeginCommand();
    accepted = view_.ExtCommand(command->number, std::move(command->text));
    page = host_.EndCommand();
  });
  if (!ran) return Refuse(response, 503);
  std::string answer = std::string("{\"accepted\":") + (accepted ? "true" : "false") +
                       ",\"page\":" + (page ? "\"" + *page + "\"" : "null") + "}";
  response.set_header("Cache-Control", kNoStore);
  Send(response, 200, std::move(answer), "application/json");
}

void ShellServer::TakeReport(const Request& request, Response& response) {
  const std::optional<TabReport> report = ParseTabReport(request.body);
  if (!report) return Refuse(response, 400);
  host_.OnTabShows(report->path);
  ui_.Post([this, active = report->active] { view_.OnActivationChanged(active); });
  response.status = 204;
}
