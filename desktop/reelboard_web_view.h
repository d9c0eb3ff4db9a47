// The window's web view as the host of the view: it shows the view's pages
// as file:// addresses, hands the pages' commands to the view, keeps the
// window to the program's own pages, and carries the run's calls over to
// the GTK main thread.
//
// A page the view asks for before it is written (the wall, just after the
// collection is ready) is shown as soon as it exists; a page that fails to
// load leaves the page shown as it was, never an error page. Links to the
// web open in the user's browser.
//
// WebKit reads a file:// address as UTF-8, so a picture whose name is not
// (a name copied from another system) cannot load from its path; the page
// then asks again at the window's own picture address, kPictureScheme:PATH,
// which hands out the collection's pictures and nothing else.
#ifndef REELBOARD_DESKTOP_REELBOARD_WEB_VIEW_H_
#define REELBOARD_DESKTOP_REELBOARD_WEB_VIEW_H_

#include <webkit2/webkit2.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "collection/working_folder.h"
#include "desktop/gobject_ptr.h"
#include "desktop/script_bridge.h"
#include "view/browser_host.h"
#include "view/collection_pictures.h"
#include "view/reelboard_view.h"

class CReelboardView final : public BrowserHost {
 public:
  // What the view needs of the window around it.
  struct Frame {
    std::function<void(std::u16string_view)> showStatus;
    std::function<void()> close;  // a page or a test's driver closes it
  };

  // With `automation` a test's driver may take over the web view.
  CReelboardView(WebKitWebContext* context, WorkingFolder folder,
                 bool automation, Frame frame);
  ~CReelboardView() override;
  CReelboardView(const CReelboardView&) = delete;
  CReelboardView& operator=(const CReelboardView&) = delete;

  GtkWidget* widget() const { return GTK_WIDGET(webView_.get()); }
  WebKitWebView* webView() const { return webView_.get(); }
  ReelboardView& view() { return view_; }

  // Drops the work still posted, then runs the view's shutdown sequence;
  // its result is that of ReelboardView::ShutDown.
  bool ShutDown();

  // BrowserHost.
  void Navigate(const std::u16string& address) override;
  void Navigate2(const std::u16string& address) override;
  std::u16string CurrentAddress() override;
  void Reload() override;
  void ShowStatusText(std::u16string_view text) override;
  void PostToUiThread(std::function<void()> work) override;

 private:
  void Show(const std::u16string& address);
  void WaitFor(const std::u16string& path);
  void StopWaiting();
  // The view's form of a web view's address.
  std::u16string ViewAddressOf(const char* uri) const;
  void NoteShownAddress();
  bool ShowsOwnPage() const;
  void ClosePosting();

  static gboolean RunPosted(gpointer self);
  static gboolean CheckWaited(gpointer self);
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri,
                               GError* error, gpointer self);
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static gboolean OnScriptMessage(WebKitUserContentManager*, JSCValue* message,
                                  WebKitScriptMessageReply* reply, gpointer self);
  static void OnClose(WebKitWebView*, gpointer self);
  static void OnPictureRequest(WebKitURISchemeRequest* request, gpointer self);

  const WorkingFolder folder_;
  Frame frame_;
  GObjectPtr<WebKitUserContentManager> contentManager_;
  GObjectPtr<WebKitWebView> webView_;

  // The address last asked for, the placeholder last shown and a page
  // awaited: only on the main thread.
  std::u16string requested_;
  std::u16string placeholder_;
  std::u16string awaited_;
  guint waitSource_ = 0;

  // The address of the page shown, in the view's form, for any thread.
  std::mutex addressMutex_;
  std::u16string shownAddress_;

  // Work posted from any thread, run in order on the main thread.
  std::mutex postedMutex_;
  std::deque<std::function<void()>> posted_;
  guint postedSource_ = 0;
  bool closed_ = false;

  // Taken from the collection once it is ready; only on the main thread.
  CollectionPictures pictures_;

  // Last, so that it goes first: its workers post to this host while it
  // waits for them.
  ReelboardView view_;
};

#endif  // REELBOARD_DESKTOP_REELBOARD_WEB_VIEW_H_
