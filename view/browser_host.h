// The window that shows the view's pages: the desktop window's web view,
// the web shell's browser tab, or a test's recorder. The view tells it what
// to show; the host hands the window's events to ReelboardView.
//
// Addresses. The view names a page by the full path of its file, as the
// page writers return it ("/home/me/.local/share/reelboard/menu.html").
// The only other address is the placeholder shown while the collection is
// built: "about:" followed by markup to show as it stands. A host turns
// these into its own addresses (file:// URLs, its loopback server's) and
// reports CurrentAddress in the view's form again, so that what the view
// looks for in an address ("menu.html", "detail.html") holds for every
// host.
//
// Threads. Navigate, Navigate2, Reload and ShowStatusText are called on the
// host's user-interface thread only. CurrentAddress and PostToUiThread are
// called from any thread: the run asks for the address on its own thread.
#ifndef REELBOARD_VIEW_BROWSER_HOST_H_
#define REELBOARD_VIEW_BROWSER_HOST_H_

#include <functional>
#include <string>
#include <string_view>

class BrowserHost {
 public:
  virtual ~BrowserHost() = default;

  // Shows a page a page command wrote.
  virtual void Navigate(const std::u16string& address) = 0;
  // Shows the placeholder or the start page, or shows the page shown once
  // more when given its own address, which loads it anew. Hosts may treat
  // both navigations alike.
  virtual void Navigate2(const std::u16string& address) = 0;
  // The address of the page shown; "" before the first.
  virtual std::u16string CurrentAddress() = 0;
  // Loads the page shown anew.
  virtual void Reload() = 0;
  // Shows a progress text in the window's status line; the latest wins.
  virtual void ShowStatusText(std::u16string_view text) = 0;
  // Runs `work` on the user-interface thread after the calls before it,
  // in posting order. Work still waiting when the window closes is dropped.
  virtual void PostToUiThread(std::function<void()> work) = 0;
};

#endif  // REELBOARD_VIEW_BROWSER_HOST_H_
