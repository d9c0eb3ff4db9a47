/*
 * Hosts the view's pages in a WebKit web view and carries traffic both ways. Show loads an address
 * in one of three ways: as inline markup, as a local file, or by polling until the file appears
 * and then calling Show again. A committed load records the shown address, and any thread may read
 * it. Navigations pass only to blank and own pages, own pages' script messages become view
 * commands, and the picture scheme serves collection pictures read into memory. Work from other
 * threads is queued under postedMutex_ and run in order from one idle source until ClosePosting
 * shuts the queue.
 */
#include "desktop/reelboard_web_view.h"

#include <memory>
#include <optional>
#include <utility>

#include "desktop/page_address.h"
#include "desktop/script_bridge.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/text.h"

namespace {

// An address starting with this names no file: the rest of it is the page's markup.
constexpr std::u16string_view kInlinePrefix = u"about:";
// What the web view calls a page loaded from markup.
constexpr char kBlankPage[] = "about:blank";
// How often a page asked for before it is written is looked for.
constexpr guint kWaitIntervalMs = 100;

// The script goes into the top frame at document start, so window.external exists before any page
// script runs.
WebKitUserContentManager* MakeContentManager() {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  WebKitUserScript* script = webkit_user_script_new(
      ExternalScript().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager, kBridgeChannel, nullptr);
  return manager;
}

WebKitWebView* MakeWebView(WebKitWebContext* context,
                           WebKitUserContentManager* manager, bool automation) {
  GtkWidget* widget = GTK_WIDGET(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
      manager, "is-controlled-by-automation", automation, nullptr));
  // The new widget's reference is floating; sinking it gives webView_ a full reference.
  return WEBKIT_WEB_VIEW(g_object_ref_sink(widget));
}

}  // namespace

// view_ is declared last, so it is built after folder_ copies folder and after the web view
// exists; only then is folder moved into it.
CReelboardView::CReelboardView(WebKitWebContext* context, WorkingFolder folder,
                               bool automation, Frame frame)
    : folder_(folder),
      frame_(std::move(frame)),
      contentManager_(MakeContentManager()),
      webView_(MakeWebView(context, contentManager_.get(), automation)),
      view_(*this, std::move(folder)) {
  WebKitWebView* webView = webView_.get();
  // The signal's detail matches kBridgeChannel, so only that channel's messages arrive here.
  g_signal_connect(contentManager_.get(),
                   "script-message-with-reply-received::reelboard",
                   G_CALLBACK(OnScriptMessage), this);
  g_signal_connect(webView, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(webView, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(webView, "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(webView, "close", G_CALLBACK(OnClose), this);
  webkit_web_context_register_uri_scheme(context, kPictureScheme,
                                         OnPictureRequest, this, nullptr);
}

// Posting closes before view_, the last member, is destroyed, so work its workers post while it
// waits for them is dropped.
CReelboardView::~CReelboardView() {
  ClosePosting();
  StopWaiting();
  g_signal_handlers_disconnect_by_data(contentManager_.get(), this);
  g_signal_handlers_disconnect_by_data(webView_.get(), this);
}

bool CReelboardView::ShutDown() {
  ClosePosting();
  StopWaiting();
  return view_.ShutDown();
}

// After this, every PostToUiThread drops its work, and a pending idle source never runs RunPosted.
void CReelboardView::ClosePosting() {
  std::lock_guard<std::mutex> guard(postedMutex_);
  closed_ = true;
  posted_.clear();
  if (postedSource_ != 0) g_source_remove(postedSource_);
  postedSource_ = 0;
}

void CReelboardView::Navigate(const std::u16string& address) { Show(address); }

void CReelboardView::Navigate2(const std::u16string& address) { Show(address); }

// A new request cancels any wait for an earlier page, so only the latest address is shown.
void CReelboardView::Show(const std::u16string& address) {
  StopWaiting();
  requested_ = address;
  // For example u"about:<p>Hi</p>" loads "<p>Hi</p>"; the web view then reports about:blank, which
  // ViewAddressOf maps back through placeholder_.
  if (address.starts_with(kInlinePrefix)) {
    placeholder_ = address;
    const std::string markup = platform::ToUtf8(address.substr(kInlinePrefix.size()));
    webkit_web_view_load_html(webView_.get(), markup.c_str(), nullptr);
    return;
  }
  if (!platform::PathExists(address)) {
    WaitFor(address);
    return;
  }
  webkit_web_view_load_uri(webView_.get(), FileUriOf(address).c_str());
}

// One timer serves every wait; a second call only replaces the path looked for.
void CReelboardView::WaitFor(const std::u16string& path) {
  awaited_ = path;
  if (waitSource_ == 0) waitSource_ = g_timeout_add(kWaitIntervalMs, CheckWaited, this);
}

void CReelboardView::StopWaiting() {
  if (waitSource_ != 0) g_source_remove(waitSource_);
  waitSource_ = 0;
  awaited_.clear();
}

gboolean CReelboardView::CheckWaited(gpointer data) {
  auto* self = static_cast<CReelboardView*>(data);
  if (!platform::PathExists(self->awaited_)) return G_SOURCE_CONTINUE;
  // Cleared first because Show calls StopWaiting, which would otherwise remove this running
  // source.
  self->waitSource_ = 0;
  // Taken out before Show, whose StopWaiting clears awaited_; a reference to it would arrive
  // empty.
  self->Show(std::exchange(self->awaited_, {}));
  return G_SOURCE_REMOVE;
}

std::u16string CReelboardView::CurrentAddress() {
  std::lock_guard<std::mutex> guard(addressMutex_);
  return shownAddress_;
}

std::u16string CReelboardView::ViewAddressOf(const char* uri) const {
  if (uri == nullptr) return {};
  if (std::string_view(uri) == kBlankPage) return placeholder_;
  if (std::optional<std::u16string> path = PathOfFileUri(uri)) return std::move(*path);
  return platform::FromUtf8(uri);
}

void CReelboardView::NoteShownAddress() {
  // Worked out before the lock, since ViewAddressOf reads placeholder_, which belongs to the main
  // thread.
  std::u16string address = ViewAddressOf(webkit_web_view_get_uri(webView_.get()));
  std::lock_guard<std::mutex> guard(addressMutex_);
  shownAddress_ = std::move(address);
}

void CReelboardView::Reload() { webkit_web_view_reload(webView_.get()); }

void CReelboardView::ShowStatusText(std::u16string_view text) {
  frame_.showStatus(text);
}

void CReelboardView::PostToUiThread(std::function<void()> work) {
  std::lock_guard<std::mutex> guard(postedMutex_);
  if (closed_) return;
  posted_.push_back(std::move(work));
  // Only the first post of a batch adds an idle source; later posts join the queue it drains.
  if (postedSource_ == 0) postedSource_ = g_idle_add(RunPosted, this);
}

gboolean CReelboardView::RunPosted(gpointer data) {
  auto* self = static_cast<CReelboardView*>(data);
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> guard(self->postedMutex_);
    // Taking the queue whole and clearing the source lets work run without the lock and post
    // again, scheduling a new source.
    batch.swap(self->posted_);
    self->postedSource_ = 0;
  }
  for (std::function<void()>& work : batch) {
    // closed_ changes on this thread only.
    if (self->closed_) break;
    work();
  }
  return G_SOURCE_REMOVE;
}

bool CReelboardView::ShowsOwnPage() const {
  const char* uri = webkit_web_view_get_uri(webView_.get());
  return uri != nullptr && IsOwnPage(folder_, uri);
}

void CReelboardView::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event,
                                   gpointer data) {
  if (event == WEBKIT_LOAD_COMMITTED)
    static_cast<CReelboardView*>(data)->NoteShownAddress();
}

// Returning TRUE keeps WebKit's error page away, so the shown page stays.
gboolean CReelboardView::OnLoadFailed(WebKitWebView*, WebKitLoadEvent,
                                      gchar* uri, GError* error, gpointer data) {
  auto* self = static_cast<CReelboardView*>(data);
  // A load given up for a newer one needs nothing.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
    return TRUE;
  // The page asked for went away between the look and the load (a page
  // command rewrites it): show it once it is back.
  const std::optional<std::u16string> path = PathOfFileUri(uri);
  // Only a failed load of the latest requested file, now gone, starts a wait.
  if (path && *path == self->requested_ && !platform::PathExists(*path))
    self->WaitFor(*path);
  return TRUE;
}

gboolean CReelboardView::OnDecidePolicy(WebKitWebView*,
                                        WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type,
                                        gpointer data) {
  auto* self = static_cast<CReelboardView*>(data);
  // FALSE leaves response decisions to WebKit.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri =
      webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A new-window request is ignored even for an own page.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      (uri == kBlankPage || IsOwnPage(self->folder_, uri))) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // Only a click takes the user to the web: a page's script or frame
  // starts nothing outside the window.
  if (webkit_navigation_action_is_user_gesture(action))
    platform::OpenAddressInBrowser(uri);
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

gboolean CReelboardView::OnScriptMessage(WebKitUserContentManager*,
                                         JSCValue* message,
                                         WebKitScriptMessageReply* reply,
                                         gpointer data) {
  auto* self = static_cast<CReelboardView*>(data);
  bool result = false;
  // The reply is false unless an own page is shown and the string parses; a reply is always sent,
  // so the page's promise settles.
  if (self->ShowsOwnPage() && jsc_value_is_string(message)) {
    g_autofree char* text = jsc_value_to_string(message);
    if (std::optional<PageCommand> command = ParseBridgeMessage(text))
      result = self->view_.ExtCommand(command->number, std::move(command->text));
  }
  JSCValue* answer = jsc_value_new_boolean(jsc_value_get_context(message), result);
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

void CReelboardView::OnPictureRequest(WebKitURISchemeRequest* request,
                                      gpointer data) {
  auto* self = static_cast<CReelboardView*>(data);
  // The folders are handed over on the first request made once the view is ready.
  if (!self->pictures_.ready() && self->view_.ready())
    self->pictures_.TakeFolders(self->view_.library().collection);
  g_autofree char* path =
      g_uri_unescape_string(webkit_uri_scheme_request_get_path(request), nullptr);
  std::optional<CollectionPictures::Picture> picture;
  if (path != nullptr) picture = self->pictures_.Open(path);
  auto bytes = std::make_unique<std::string>();
  if (!picture || !picture->file->AppendAll(*bytes)) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such picture");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  const gsize length = bytes->size();
  // The body keeps the bytes read, without a copy.
  GBytes* body = g_bytes_new_with_free_func(
      bytes->data(), length, [](gpointer data) { delete static_cast<std::string*>(data); },
      bytes.get());
  // The GBytes now owns the string and deletes it when freed.
  bytes.release();
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  // Every picture is served as JPEG, whatever the file holds.
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(length),
                                   "image/jpeg");
  g_object_unref(stream);
  g_bytes_unref(body);
}

void CReelboardView::OnClose(WebKitWebView*, gpointer data) {
  static_cast<CReelboardView*>(data)->frame_.close();
}
