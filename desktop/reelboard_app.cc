/*
 * Runs the GtkApplication and an ephemeral WebKit context. The first activation builds the view
 * and its frame; later activations only raise the frame. SIGINT and SIGTERM close the window as
 * its close button would. In automation mode a WebDriver session may take over the one web view.
 */
#include "desktop/reelboard_app.h"

#include <glib-unix.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "catalog/thumbnail.h"
#include "library/library_view.h"
#include "web/web_settings.h"

namespace {

constexpr char kApplicationId[] = "Reelboard.AppID.NoVersion";
constexpr char kIconName[] = "reelboard";

}  // namespace

bool CReelboardApp::OpenDisplay() {
  g_set_prgname("reelboard");
  return gtk_init_check(nullptr, nullptr);
}

// In automation mode the application is non-unique, so each test start gets its own process and
// window instead of activating one that is already running.
CReelboardApp::CReelboardApp(bool automation)
    : automation_(automation),
      application_(gtk_application_new(
          kApplicationId,
          automation ? G_APPLICATION_NON_UNIQUE : G_APPLICATION_DEFAULT_FLAGS)),
      context_(webkit_web_context_new_ephemeral()) {
  g_set_application_name("幕廊 Reelboard");
  gtk_window_set_default_icon_name(kIconName);
  g_signal_connect(application_.get(), "activate", G_CALLBACK(OnActivate), this);
  if (automation_) {
    webkit_web_context_set_automation_allowed(context_.get(), TRUE);
    g_signal_connect(context_.get(), "automation-started",
                     G_CALLBACK(OnAutomationStarted), this);
  }
}

CReelboardApp::~CReelboardApp() {
  // The signal sources go first, so that no late signal reaches OnTerminate during teardown.
  // frame_ is reset before view_ because the frame's handlers refer to the view.
  if (interruptSource_ != 0) g_source_remove(interruptSource_);
  if (terminateSource_ != 0) g_source_remove(terminateSource_);
  frame_.reset();
  view_.reset();
}

bool CReelboardApp::RaiseRunningWindow() {
  GApplication* application = G_APPLICATION(application_.get());
  // Registration makes this process either primary or remote. Only a remote registration forwards
  // the activation, whose OnActivate there raises the existing window.
  if (!g_application_register(application, nullptr, nullptr)) return false;
  if (!g_application_get_is_remote(application)) return false;
  g_application_activate(application);
  return true;
}

int CReelboardApp::Run(WorkingFolder folder) {
  folder_ = std::move(folder);
  // Thumbnails are made from the run's first wall on.
  StartImageLibrary();
  // Interrupted from a terminal or stopped by the session, the program
  // closes its window as the user would.
  interruptSource_ = g_unix_signal_add(SIGINT, OnTerminate, this);
  terminateSource_ = g_unix_signal_add(SIGTERM, OnTerminate, this);
  return g_application_run(G_APPLICATION(application_.get()), 0, nullptr);
}

void CReelboardApp::OnActivate(GApplication*, gpointer data) {
  auto* self = static_cast<CReelboardApp*>(data);
  if (self->frame_)
    self->frame_->Raise();
  else
    self->OpenWindow();
}

void CReelboardApp::OpenWindow() {
  view_ = std::make_unique<CReelboardView>(
      context_.get(), *folder_, automation_,
      CReelboardView::Frame{
          .showStatus = [this](std::u16string_view text) { frame_->ShowStatus(text); },
          .close = [this] { frame_->Close(); }});
  ReelboardView& view = view_->view();
  frame_ = std::make_unique<CMainFrame>(
      application_.get(), view_->widget(),
      CMainFrame::Handlers{
          .refresh = [&view] { view.OnWindowCommand(ID_WALL_REFRESH); },
          .activation = [&view](bool active) { view.OnActivationChanged(active); },
          .close = [this] { OnClose(); }},
      automation_);
  view.library().hosts = WebHostsFromEnvironment();
  // Called only once frame_ is set, because the view's showStatus and close reach the frame
  // through frame_.
  view.OnInitialUpdate();
  frame_->Show();
}

void CReelboardApp::OnClose() {
  // When ShutDown returns true, the normal close goes on and the window goes. Otherwise the
  // process ends at once with status 0.
  if (view_->ShutDown()) return;
  // _Exit neither flushes streams nor runs destructors, so all output is flushed by hand first.
  std::fflush(nullptr);
  std::_Exit(0);
}

gboolean CReelboardApp::OnTerminate(gpointer data) {
  auto* self = static_cast<CReelboardApp*>(data);
  if (self->frame_)
    self->frame_->Close();
  else
    g_application_quit(G_APPLICATION(self->application_.get()));
  // G_SOURCE_CONTINUE keeps the handler installed, so a repeated signal closes or quits again.
  return G_SOURCE_CONTINUE;
}

void CReelboardApp::OnAutomationStarted(WebKitWebContext*,
                                        WebKitAutomationSession* session,
                                        gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "reelboard");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(OnCreateWebView), data);
}

WebKitWebView* CReelboardApp::OnCreateWebView(WebKitAutomationSession*,
                                              gpointer data) {
  // The driver takes over the one window there is.
  auto* self = static_cast<CReelboardApp*>(data);
  // Before the window exists no view is offered to the driver.
  return self->view_ ? self->view_->webView() : nullptr;
}
