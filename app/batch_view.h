// The view of a run without a window: status texts go to standard error,
// posted commands have nobody to reach, and a new folder list is announced
// by its path on standard output, since nobody is at the screen to edit it.
#ifndef REELBOARD_APP_BATCH_VIEW_H_
#define REELBOARD_APP_BATCH_VIEW_H_

#include <cstdio>
#include <mutex>

#include "library/library_view.h"

class BatchView : public LibraryView {
 public:
  BatchView(std::FILE* status, std::FILE* output)
      : status_(status), output_(output) {}

  void ShowStatus(std::u16string_view text) override;
  void PostCommand(int) override {}
  void OfferFolderList(const std::u16string& fullPath) override;

 private:
  std::mutex mutex_;  // status texts come from several threads
  std::FILE* status_;
  std::FILE* output_;
};

#endif  // REELBOARD_APP_BATCH_VIEW_H_
