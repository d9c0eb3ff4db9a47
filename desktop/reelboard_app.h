// The desktop program: a GtkApplication with one window per user session.
// A second start asks the first to raise its window and ends; activating
// the running program again (a second start, the desktop's launcher) shows
// the window it has, so the run is never started twice.
#ifndef REELBOARD_DESKTOP_REELBOARD_APP_H_
#define REELBOARD_DESKTOP_REELBOARD_APP_H_

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>

#include "collection/working_folder.h"
#include "desktop/gobject_ptr.h"
#include "desktop/main_frame.h"
#include "desktop/reelboard_web_view.h"

class CReelboardApp {
 public:
  // Whether windows can be shown: a display answers.
  static bool OpenDisplay();

  // With `automation` a test's browser driver may take over the window,
  // and each start has a window of its own.
  explicit CReelboardApp(bool automation);
  ~CReelboardApp();
  CReelboardApp(const CReelboardApp&) = delete;
  CReelboardApp& operator=(const CReelboardApp&) = delete;

  // True when another process of the program shows its window already; it
  // was asked to raise it.
  bool RaiseRunningWindow();

  // Shows the window on the collection of `folder` until the user closes
  // it; returns the process's exit status.
  int Run(WorkingFolder folder);

 private:
  static void OnActivate(GApplication*, gpointer self);
  static gboolean OnTerminate(gpointer self);
  static void OnAutomationStarted(WebKitWebContext*,
                                  WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* OnCreateWebView(WebKitAutomationSession*, gpointer self);

  void OpenWindow();
  // The user closes the window: the shutdown sequence, then the window
  // goes. Leaves the process at once when a worker is still inside a
  // download (see ReelboardView::ShutDown).
  void OnClose();

  const bool automation_;
  std::optional<WorkingFolder> folder_;
  GObjectPtr<GtkApplication> application_;
  GObjectPtr<WebKitWebContext> context_;
  std::unique_ptr<CReelboardView> view_;
  std::unique_ptr<CMainFrame> frame_;
  guint interruptSource_ = 0;
  guint terminateSource_ = 0;
};

#endif  // REELBOARD_DESKTOP_REELBOARD_APP_H_
