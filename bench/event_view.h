// A view that hands what the run tells it to the benchmark: each status
// text and each posted command goes to a callback, on the caller's thread.
#ifndef REELBOARD_BENCH_EVENT_VIEW_H_
#define REELBOARD_BENCH_EVENT_VIEW_H_

#include <functional>
#include <string>
#include <string_view>

#include "library/library_view.h"

class EventView : public LibraryView {
 public:
  std::function<void(std::u16string_view)> onStatus;
  std::function<void(int)> onCommand;

  void ShowStatus(std::u16string_view text) override;
  void PostCommand(int command) override;
  void OfferFolderList(const std::u16string&) override {}
  std::u16string CurrentAddress() override { return {}; }
  void Navigate(const std::u16string&) override {}
};

#endif  // REELBOARD_BENCH_EVENT_VIEW_H_
