/*
 * Builds the main window as the content above a status bar, and turns the window's GTK signals
 * into calls of the handlers. Each signal gets the frame as its data pointer, so the destructor
 * disconnects them. The destroy signal sets window_ to null, after which Raise, Close and the
 * destructor leave the window alone.
 */
#include "desktop/main_frame.h"

#include <cstdio>
#include <string>

#include "library/version.h"
#include "platform/text.h"

namespace {

const std::string kTitle = std::string("幕廊 Reelboard ") + kReelboardVersion + " @ 2013";
// What the status pane shows until the run's first text.
constexpr char kIdleText[] = "就绪";
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 860;

// The label that shows a status bar's text.
GtkLabel* PaneLabel(GtkStatusbar* statusBar) {
  GtkWidget* area = gtk_statusbar_get_message_area(statusBar);
  // The message area's first child is taken as the pane's label; the list is freed here, but its
  // widgets are not.
  GList* children = gtk_container_get_children(GTK_CONTAINER(area));
  GtkLabel* label = children ? GTK_LABEL(children->data) : nullptr;
  g_list_free(children);
  return label;
}

}  // namespace

CMainFrame::CMainFrame(GtkApplication* application, GtkWidget* content,
                       Handlers handlers, bool echoStatus)
    : window_(gtk_application_window_new(application)),
      statusBar_(gtk_statusbar_new()),
      handlers_(std::move(handlers)),
      echoStatus_(echoStatus) {
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, kTitle.c_str());
  gtk_window_set_default_size(window, kDefaultWidth, kDefaultHeight);
  gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window_), FALSE);

  // Every run text uses one context, so ShowPaneText can remove all earlier texts before pushing
  // the new one, and the pane never holds a stack of them.
  contextId_ = gtk_statusbar_get_context_id(GTK_STATUSBAR(statusBar_), "run");
  capsLock_ = AddIndicator("CAP");
  numLock_ = AddIndicator("NUM");
  scrollLock_ = AddIndicator("SCRL");
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(box), content, TRUE, TRUE, 0);
  gtk_box_pack_end(GTK_BOX(box), statusBar_, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window_), box);
  ShowPaneText(kIdleText);

  keymap_ = gdk_keymap_get_for_display(gtk_widget_get_display(window_));
  g_signal_connect(keymap_, "state-changed", G_CALLBACK(OnLocksChanged), this);
  // Called once here so the indicators match the keyboard before its first state change arrives.
  ShowLocks();
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(window_, "notify::is-active", G_CALLBACK(OnActiveChanged), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDeleteEvent), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(OnDestroy), this);
}

CMainFrame::~CMainFrame() {
  // The keymap is not owned by the frame, so its handler is disconnected even when the window is
  // already gone.
  g_signal_handlers_disconnect_by_data(keymap_, this);
  if (window_ == nullptr) return;
  // Disconnected before the destroy, so that no signal reaches a frame that is being deleted.
  g_signal_handlers_disconnect_by_data(window_, this);
  gtk_widget_destroy(window_);
}

CMainFrame::Indicator CMainFrame::AddIndicator(const char* text) {
  GtkWidget* label = gtk_label_new(text);
  // The pane keeps its width while its text is blank.
  gtk_label_set_width_chars(GTK_LABEL(label), 5);
  gtk_box_pack_start(GTK_BOX(statusBar_), label, FALSE, FALSE, 0);
  return {label, text};
}

void CMainFrame::ShowLocks() {
  std::string shown;
  // Each label's text is appended after a space, so a lock that is off leaves an empty field. With
  // only num lock on, the line reads "locks  NUM ".
  const auto show = [&shown](const Indicator& indicator, bool on) {
    gtk_label_set_text(GTK_LABEL(indicator.label), on ? indicator.text : "");
    shown += ' ';
    shown += gtk_label_get_text(GTK_LABEL(indicator.label));
  };
  show(capsLock_, gdk_keymap_get_caps_lock_state(keymap_));
  show(numLock_, gdk_keymap_get_num_lock_state(keymap_));
  show(scrollLock_, gdk_keymap_get_scroll_lock_state(keymap_));
  if (!echoStatus_) return;
  std::printf("locks%s\n", shown.c_str());
  std::fflush(stdout);
}

void CMainFrame::Show() { gtk_widget_show_all(window_); }

void CMainFrame::Raise() {
  if (window_) gtk_window_present(GTK_WINDOW(window_));
}

void CMainFrame::Close() {
  if (window_) gtk_window_close(GTK_WINDOW(window_));
}

void CMainFrame::ShowStatus(std::u16string_view text) {
  ShowPaneText(platform::ToUtf8(text).c_str());
}

void CMainFrame::ShowPaneText(const char* utf8) {
  GtkStatusbar* statusBar = GTK_STATUSBAR(statusBar_);
  gtk_statusbar_remove_all(statusBar, contextId_);
  gtk_statusbar_push(statusBar, contextId_, utf8);
  if (!echoStatus_) return;
  // What the pane holds, on one line.
  GtkLabel* label = PaneLabel(statusBar);
  // The text is read back from the label rather than taken from the argument; when no label is
  // found, an empty status is printed.
  std::string shown = label ? gtk_label_get_text(label) : "";
  for (char& c : shown)
    if (c == '\n' || c == '\r') c = ' ';
  std::printf("status %s\n", shown.c_str());
  std::fflush(stdout);
}

gboolean CMainFrame::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* self = static_cast<CMainFrame*>(data);
  const guint modifiers = gtk_accelerator_get_default_mod_mask();
  // Only a bare F5 refreshes. With any modifier from GTK's default accelerator mask held, FALSE
  // lets the key go on to the view.
  if (event->keyval != GDK_KEY_F5 || (event->state & modifiers) != 0)
    return FALSE;
  self->handlers_.refresh();
  return TRUE;
}

void CMainFrame::OnActiveChanged(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<CMainFrame*>(data);
  self->handlers_.activation(gtk_window_is_active(GTK_WINDOW(self->window_)));
}

gboolean CMainFrame::OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<CMainFrame*>(data);
  // closing_ makes close run once, even if several delete events arrive. Returning FALSE lets GTK
  // go on to destroy the window.
  if (!self->closing_) {
    self->closing_ = true;
    self->handlers_.close();
  }
  return FALSE;
}

void CMainFrame::OnDestroy(GtkWidget*, gpointer data) {
  static_cast<CMainFrame*>(data)->window_ = nullptr;
}

void CMainFrame::OnLocksChanged(GdkKeymap*, gpointer data) {
  static_cast<CMainFrame*>(data)->ShowLocks();
}
