#include "library/poster_pool.h"

#include "platform/random.h"

std::optional<PosterJob> TakeRandomPosterJob(MovieLibrary& library) {
  std::lock_guard<std::mutex> guard(library.queueLock);
  std::vector<PosterJob>& queue = library.posterQueue;
  if (queue.empty()) return std::nullopt;
  const size_t index = platform::PickIndex(queue.size(), platform::NextRandom());
  PosterJob job = std::move(queue[index]);
  queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(index));
  return job;
}

void RunPosterWorker(MovieLibrary& library) {
  const FetchContext context = library.MakeFetchContext();
  while (!library.stopRequested) {
    const std::optional<PosterJob> job = TakeRandomPosterJob(library);
    if (!job) return;
    ShowStatus(library, u"下载图片:" + job->movie->fileTitle);
    DownloadPosterPictures(*job, context);
    ++library.progress.postersDone;
    ShowStatus(library, u"下载图片成功:" + job->movie->fileTitle);
  }
}

void StartPosterWorkers(MovieLibrary& library) {
  for (WorkerThread& worker : library.posterThreads)
    worker.Start([&library] { RunPosterWorker(library); });
}
