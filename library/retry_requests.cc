/*
 * Keeps a stack of movies to fetch again, shared under queueLock: RequestRetry pushes and
 * TakeNewestRetry pops the newest.
 */
#include "library/retry_requests.h"

void RequestRetry(MovieLibrary& library, std::u16string_view path) {
  // The lookup runs before the lock is taken; a path that is requested twice is queued twice.
  MovieRecord* movie = FindMovie(library.collection, path);
  if (movie == nullptr) return;
  std::lock_guard<std::mutex> guard(library.queueLock);
  library.retryRequests.push_back(movie);
}

MovieRecord* TakeNewestRetry(MovieLibrary& library) {
  std::lock_guard<std::mutex> guard(library.queueLock);
  if (library.retryRequests.empty()) return nullptr;
  MovieRecord* newest = library.retryRequests.back();
  library.retryRequests.pop_back();
  return newest;
}
