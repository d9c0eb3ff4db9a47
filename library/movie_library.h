// The run's state: the collection, and around it the queues, threads and
// settings that the run, the poster workers and the view share. One exists
// per process.
#ifndef REELBOARD_LIBRARY_MOVIE_LIBRARY_H_
#define REELBOARD_LIBRARY_MOVIE_LIBRARY_H_

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "collection/movie_collection.h"
#include "library/library_view.h"
#include "library/worker_thread.h"
#include "pages/tile_cache.h"
#include "pages/wall_page.h"
#include "web/fetch_context.h"
#include "web/poster_download.h"
#include "web/web_settings.h"

constexpr int kPosterThreadCount = 10;

// Counts a batch run shows beside its status texts.
struct RunProgress {
  std::atomic<int> moviesToFetch{0};
  std::atomic<int> moviesFetched{0};
  std::atomic<int> postersQueued{0};
  std::atomic<int> postersDone{0};
  std::atomic<int> postersStored{0};  // pictures the workers kept
};

// The folders walked when the folder list yields no video, one per line.
std::u16string DefaultFolderList();

struct MovieLibrary {
  explicit MovieLibrary(WorkingFolder folder) : collection(std::move(folder)) {}

  MovieCollection collection;
  std::atomic<bool> stopRequested{false};
  std::vector<PosterJob> posterQueue;
  std::vector<MovieRecord*> retryRequests;
  WorkerThread runThread;
  std::array<WorkerThread, kPosterThreadCount> posterThreads;
  // Guards posterQueue and retryRequests, only for the queue operation.
  std::mutex queueLock;
  LibraryView* view = nullptr;
  // The wall's tiles between writes.
  TileCache wallTiles;

  // Where to look when the folder list yields no video.
  std::u16string defaultFolders = DefaultFolderList();
  // Settings of the downloads.
  WebHosts hosts;
  DownloadLimits downloadLimits;
  // Rewrites a movie's detail page after it was fetched again; the view
  // sets it, a batch run has none.
  std::function<void(MovieLibrary&, MovieRecord&)> writeDetailPage;

  RunProgress progress;
  // Whether the files the user relies on could be written: the wall (its
  // last write) and a new folder list.
  std::atomic<bool> lastWallWriteFailed{false};
  bool folderListWriteFailed = false;

  // How the run's downloads reach the network, the working folder and the
  // records.
  FetchContext MakeFetchContext();
};

// Rewrites the wall with the kept tiles and notes whether it was written.
WallWrite WriteWall(MovieLibrary& library);

void ShowStatus(MovieLibrary& library, std::u16string_view text);

#endif  // REELBOARD_LIBRARY_MOVIE_LIBRARY_H_
