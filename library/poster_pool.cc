/*
 * Drains the shared poster queue with the threads of library.posterThreads. Each worker builds one
 * fetch context, then repeatedly takes a random job under queueLock, downloads that movie's
 * pictures and updates the progress counters. A worker stops when the queue is empty or
 * stopRequested is set.
 */
#include "library/poster_pool.h"

#include "platform/random.h"

std::optional<PosterJob> TakeRandomPosterJob(MovieLibrary& library) {
  std::lock_guard<std::mutex> guard(library.queueLock);
  std::vector<PosterJob>& queue = library.posterQueue;
  if (queue.empty()) return std::nullopt;
  // Any index of the current queue is picked, so the order in which movies are served does not
  // follow the order in which they were queued.
  const size_t index = platform::PickIndex(queue.size(), platform::NextRandom());
  PosterJob job = std::move(queue[index]);
  // The last job fills the gap: taking costs the same at any queue length,
  // and the pick stays as random as before.
  if (index + 1 != queue.size()) queue[index] = std::move(queue.back());
  queue.pop_back();
  return job;
}

void RunPosterWorker(MovieLibrary& library) {
  const FetchContext context = library.MakeFetchContext();
  // The flag is checked only between jobs, so a download already under way finishes before the
  // worker stops.
  while (!library.stopRequested) {
    const std::optional<PosterJob> job = TakeRandomPosterJob(library);
    if (!job) return;
    ShowStatus(library, u"下载图片:" + job->movie->fileTitle);
    // postersStored adds whatever DownloadPosterPictures returns for the job, while postersDone
    // counts one per job.
    library.progress.postersStored += DownloadPosterPictures(*job, context);
    ++library.progress.postersDone;
    ShowStatus(library, u"下载图片成功:" + job->movie->fileTitle);
  }
}

void StartPosterWorkers(MovieLibrary& library) {
  // The lambda holds library by reference, so library must outlive every started worker.
  for (WorkerThread& worker : library.posterThreads)
    worker.Start([&library] { RunPosterWorker(library); });
}
