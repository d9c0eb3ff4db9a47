// The view's window in the web shell: the browser tabs that show the
// served pages. What the view shows reaches the tabs through their event
// streams; what a tab reports (its page) becomes the view's current
// address. A page command's own page goes back in the command's answer to
// the tab that sent it.
#ifndef REELBOARD_SHELL_TAB_HOST_H_
#define REELBOARD_SHELL_TAB_HOST_H_

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "shell/page_addresses.h"
#include "shell/tab_events.h"
#include "shell/work_queue.h"
#include "view/browser_host.h"

class TabHost final : public BrowserHost {
 public:
  TabHost(WorkQueue& ui, TabEvents& events, PageAddresses pages);

  void Navigate(const std::u16string& address) override;
  void Navigate2(const std::u16string& address) override;
  std::u16string CurrentAddress() override;
  void Reload() override;
  void ShowStatusText(std::u16string_view text) override;
  void PostToUiThread(std::function<void()> work) override;

  // A tab shows the page at the served `path`. From any thread.
  void OnTabShows(std::string_view path);
  // The served path of the page the window shows; the placeholder's before
  // any page. From any thread.
  std::string ShownPath() const;
  // The markup the placeholder address carries. From any thread.
  std::u16string PlaceholderMarkup() const;

  // Bracket a page command on the user-interface thread: the page the
  // command shows is returned rather than sent to every tab.
  void BeginCommand();
  std::optional<std::string> EndCommand();

 private:
  // The served path of `address`, keeping the placeholder's markup;
  // nothing for an address the shell does not serve.
  std::optional<std::string> Show(const std::u16string& address);

  WorkQueue& ui_;
  TabEvents& events_;
  const PageAddresses pages_;

  mutable std::mutex mutex_;
  std::u16string address_;      // the view's form
  std::u16string placeholder_;  // the last "about:" address shown

  // User-interface thread only.
  bool inCommand_ = false;
  std::optional<std::string> commandPage_;
};

#endif  // REELBOARD_SHELL_TAB_HOST_H_
