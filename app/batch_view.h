// The view of a run without a window. Status texts go to standard error: on
// a terminal as one line that updates in place, with the run's counts in
// front; otherwise one plain line per text. Posted commands have nobody to
// reach, and a new folder list is announced by its path on standard output,
// since nobody is at the screen to edit it.
#ifndef REELBOARD_APP_BATCH_VIEW_H_
#define REELBOARD_APP_BATCH_VIEW_H_

#include <cstdio>
#include <mutex>

#include "library/library_view.h"
#include "library/movie_library.h"

class BatchView : public LibraryView {
 public:
  BatchView(std::FILE* status, std::FILE* output, const RunProgress& progress);
  ~BatchView() override;

  // Ends the status line that waits on the terminal, so that what is
  // printed next stands on a line of its own.
  void Finish();

  void ShowStatus(std::u16string_view text) override;
  void PostCommand(int) override {}
  void OfferFolderList(const std::u16string& fullPath) override;
  std::u16string CurrentAddress() override { return {}; }
  void Navigate(const std::u16string&) override {}

 private:
  std::u16string CountsText() const;

  std::mutex mutex_;  // status texts come from several threads
  std::FILE* status_;
  std::FILE* output_;
  const RunProgress& progress_;
  const bool terminal_;
  bool lineOpen_ = false;  // a status line waits on the terminal
};

#endif  // REELBOARD_APP_BATCH_VIEW_H_
