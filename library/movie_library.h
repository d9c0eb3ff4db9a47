// The collection and everything shared between the run, the poster workers
// and the pages. One exists per process.
#ifndef REELBOARD_LIBRARY_MOVIE_LIBRARY_H_
#define REELBOARD_LIBRARY_MOVIE_LIBRARY_H_

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "library/library_view.h"
#include "library/movie_record.h"

constexpr int kPosterThreadCount = 10;

struct MovieLibrary {
  // Filled by the walk, read once by the merge, then emptied.
  std::vector<FolderSummary> folderSummaries;
  // Filled only during the local phase; afterwards records change in place
  // but never move, so pointers into it stay valid.
  std::vector<MovieRecord> movies;
  std::atomic<bool> stopRequested{false};
  std::vector<MovieRecord> posterQueue;
  std::vector<MovieRecord*> retryRequests;
  std::thread runThread;
  std::array<std::thread, kPosterThreadCount> posterThreads;
  // Guards posterQueue and retryRequests, only for the queue operation.
  std::mutex queueLock;
  std::u16string updateNotice;
  LibraryView* view = nullptr;
  std::u16string wallPagePath;
  // Guards the contents of the records in `movies`, `updateNotice` and
  // `wallPagePath` between the run and the pages: held while a page is
  // built or fields are written, never across a download.
  std::mutex recordLock;
};

// Copies each folder's counts and first poster into the records made in it,
// then empties folderSummaries.
void MergeFolderSummaries(MovieLibrary& library);

void ShowStatus(MovieLibrary& library, std::u16string_view text);

#endif  // REELBOARD_LIBRARY_MOVIE_LIBRARY_H_
