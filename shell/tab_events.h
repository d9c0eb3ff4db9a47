// What the tabs are told, kept as the latest of each kind: the status
// line's text and the last navigation the window was asked for. Each tab's
// event stream sends what changed since it last looked, so a tab that falls
// behind skips the texts nobody needs any more.
#ifndef REELBOARD_SHELL_TAB_EVENTS_H_
#define REELBOARD_SHELL_TAB_EVENTS_H_

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class TabEvents {
 public:
  // What one stream has sent so far.
  struct Seen {
    uint64_t status = 0;
    uint64_t navigation = 0;
  };

  void SetStatus(std::u16string_view text);
  // Tells every tab to load `path`, or with `reload` to load its page anew.
  void Navigate(std::string path, bool reload);
  // The number of the last navigation. A page served now is what that
  // navigation shows, so a tab whose page was served after it needs not
  // follow it.
  uint64_t navigationSerial() const;
  // Ends every stream.
  void Close();

  // Waits at most `limit` for something `seen` lacks. Returns it as
  // event-stream text ("" when the wait ran out), or nothing once closed.
  std::optional<std::string> Next(Seen& seen, std::chrono::milliseconds limit);

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool closed_ = false;
  uint64_t statusVersion_ = 0;
  std::u16string status_;
  uint64_t navigationSerial_ = 0;
  std::string navigationPath_;
  bool reload_ = false;
};

#endif  // REELBOARD_SHELL_TAB_EVENTS_H_
