// The collection and everything shared between the run, the poster workers
// and the pages. One exists per process.
#ifndef REELBOARD_LIBRARY_MOVIE_LIBRARY_H_
#define REELBOARD_LIBRARY_MOVIE_LIBRARY_H_

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "catalog/poster_download.h"
#include "library/library_view.h"
#include "library/movie_record.h"
#include "library/worker_thread.h"
#include "pages/tile_cache.h"
#include "web/fetch_context.h"
#include "web/web_settings.h"

constexpr int kPosterThreadCount = 10;

// Counts a batch run shows beside its status texts.
struct RunProgress {
  std::atomic<int> moviesToFetch{0};
  std::atomic<int> moviesFetched{0};
  std::atomic<int> postersQueued{0};
  std::atomic<int> postersDone{0};
};

struct MovieLibrary {
  // Filled by the walk, read once by the merge, then emptied.
  std::vector<FolderSummary> folderSummaries;
  // Filled only during the local phase; afterwards records change in place
  // but never move, so pointers into it stay valid.
  std::vector<MovieRecord> movies;
  std::atomic<bool> stopRequested{false};
  std::vector<PosterJob> posterQueue;
  std::vector<MovieRecord*> retryRequests;
  WorkerThread runThread;
  std::array<WorkerThread, kPosterThreadCount> posterThreads;
  // Guards posterQueue and retryRequests, only for the queue operation.
  std::mutex queueLock;
  std::u16string updateNotice;
  LibraryView* view = nullptr;
  std::u16string wallPagePath;
  // Guards the contents of the records in `movies`, `updateNotice` and
  // `wallPagePath` between the run and the pages: held while a page is
  // built or fields are written, never across a download.
  std::mutex recordLock;
  // The wall's tiles between writes; guarded by recordLock.
  TileCache tileCache;

  // Settings of the downloads.
  WebHosts hosts;
  std::chrono::milliseconds downloadTimeLimit = kDownloadTimeLimit;
  // Rewrites a movie's detail page after it was fetched again; unset while
  // no detail page is shown.
  std::function<void(MovieLibrary&, MovieRecord&)> writeDetailPage;

  RunProgress progress;

  // How the run's downloads reach the network and the records.
  FetchContext MakeFetchContext();
};

// Copies each folder's counts and first poster into the records made in it,
// then empties folderSummaries.
void MergeFolderSummaries(MovieLibrary& library);

void ShowStatus(MovieLibrary& library, std::u16string_view text);

// The first movie whose path equals `path` exactly; null when none does.
// Paths never change after the walk, so no lock is needed.
MovieRecord* FindMovie(MovieLibrary& library, std::u16string_view path);

#endif  // REELBOARD_LIBRARY_MOVIE_LIBRARY_H_
