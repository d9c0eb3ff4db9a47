// A browser host for tests: it records what the view asks of the window,
// behaves like a browser for the address (a navigation makes it current),
// and keeps posted work until the test runs it.
#ifndef REELBOARD_TESTS_TEST_BROWSER_HOST_H_
#define REELBOARD_TESTS_TEST_BROWSER_HOST_H_

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "view/browser_host.h"

namespace testing_support {

class TestBrowserHost : public BrowserHost {
 public:
  struct Visit {
    bool viaNavigate2 = false;
    std::u16string address;
    bool operator==(const Visit&) const = default;
  };

  void Navigate(const std::u16string& address) override;
  void Navigate2(const std::u16string& address) override;
  std::u16string CurrentAddress() override;
  void Reload() override;
  void ShowStatusText(std::u16string_view text) override;
  void PostToUiThread(std::function<void()> work) override;

  // Runs the posted work, and what it posts in turn, until none is left.
  void RunPostedWork();

  void SetAddress(std::u16string address);
  std::vector<Visit> visits() const;
  // The addresses of the visits since the last call.
  std::vector<std::u16string> NewAddresses();
  std::vector<std::u16string> statuses() const;
  int reloads() const;

 private:
  mutable std::mutex mutex_;
  std::u16string address_;
  std::vector<Visit> visits_;
  size_t seenVisits_ = 0;
  std::vector<std::u16string> statuses_;
  int reloads_ = 0;
  std::deque<std::function<void()>> posted_;
};

}  // namespace testing_support

#endif  // REELBOARD_TESTS_TEST_BROWSER_HOST_H_
