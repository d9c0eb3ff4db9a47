// The main window: no menu bar, the web view filling it, and a status bar
// whose stretching pane shows the run's progress texts, followed by the
// caps-lock, num-lock and scroll-lock indicators.
#ifndef REELBOARD_DESKTOP_MAIN_FRAME_H_
#define REELBOARD_DESKTOP_MAIN_FRAME_H_

#include <gtk/gtk.h>

#include <functional>
#include <string_view>

class CMainFrame {
 public:
  struct Handlers {
    std::function<void()> refresh;                // F5
    std::function<void(bool active)> activation;  // the window's is-active
    // The user closes the window. The window goes once this returns.
    std::function<void()> close;
  };

  // Makes the window of `application` around `content`, not shown yet.
  // With `echoStatus` every text the status pane shows is also written to
  // standard output, one per line ("status TEXT"), and so are the lock
  // indicators' texts when they change ("locks CAP NUM SCRL", blank for a
  // lock that is off), so a test can follow them.
  CMainFrame(GtkApplication* application, GtkWidget* content,
             Handlers handlers, bool echoStatus);
  ~CMainFrame();
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  void Show();
  // Brings the window to the front, as a second start asks.
  void Raise();
  // Closes the window as its close button does.
  void Close();

  // Sets the text of the status bar's first pane; the latest wins.
  void ShowStatus(std::u16string_view text);

 private:
  static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
  static void OnActiveChanged(GObject*, GParamSpec*, gpointer self);
  static gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self);
  static void OnDestroy(GtkWidget*, gpointer self);
  static void OnLocksChanged(GdkKeymap*, gpointer self);

  // A lock's pane: its text while the lock is on, blank while it is off.
  struct Indicator {
    GtkWidget* label;
    const char* text;
  };
  Indicator AddIndicator(const char* text);
  void ShowLocks();
  void ShowPaneText(const char* utf8);

  GtkWidget* window_;
  GtkWidget* statusBar_;
  Indicator capsLock_;
  Indicator numLock_;
  Indicator scrollLock_;
  GdkKeymap* keymap_;
  guint contextId_;
  Handlers handlers_;
  bool echoStatus_;
  bool closing_ = false;
};

#endif  // REELBOARD_DESKTOP_MAIN_FRAME_H_
