// The view of a run without a window. Status texts go to standard error: on
// a terminal as one line that updates in place, with the run's counts in
// front; otherwise one plain line per text. Posted commands have nobody to
// reach, and a new folder list is announced by its path on standard output,
// since nobody is at the screen to edit it.
//
// A large collection brings tens of thousands of texts in seconds; they
// reach the stream a few times a second, from a thread of the view's own,
// so neither the run nor the poster workers wait for the terminal.
#ifndef REELBOARD_APP_BATCH_VIEW_H_
#define REELBOARD_APP_BATCH_VIEW_H_

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "library/library_view.h"
#include "library/movie_library.h"

class BatchView : public LibraryView {
 public:
  BatchView(std::FILE* status, std::FILE* output, const RunProgress& progress);
  ~BatchView() override;

  // Writes what waits and ends the status line on the terminal, so that
  // what is printed next stands on a line of its own. No status text is
  // shown afterwards.
  void Finish();

  void ShowStatus(std::u16string_view text) override;
  void PostCommand(int) override {}
  void OfferFolderList(const std::u16string& fullPath) override;
  std::u16string CurrentAddress() override { return {}; }
  void Navigate(const std::u16string&) override {}

 private:
  std::u16string CountsText() const;
  // Writes the texts that wait; the caller holds mutex_.
  void WriteWaiting();
  void WriteNowAndThen();  // the writer thread

  std::mutex mutex_;  // status texts come from several threads
  std::condition_variable finishing_;
  std::FILE* status_;
  std::FILE* output_;
  const RunProgress& progress_;
  const bool terminal_;
  bool finished_ = false;
  bool lineOpen_ = false;  // a status line waits on the terminal
  // On a terminal only the latest text is shown; elsewhere every line.
  std::u16string latest_;
  bool latestWaiting_ = false;
  std::string lines_;
  std::thread writer_;
};

#endif  // REELBOARD_APP_BATCH_VIEW_H_
