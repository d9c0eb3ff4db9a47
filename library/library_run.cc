#include "library/library_run.h"

#include <optional>
#include <thread>

#include "catalog/folder_list.h"
#include "catalog/folder_walk.h"
#include "library/poster_pool.h"
#include "library/retry_requests.h"
#include "library/update_check.h"
#include "platform/files.h"
#include "platform/text.h"
#include "web/info_fetch.h"

namespace {

constexpr std::u16string_view kSearchingStatus = u"搜索目录中，请等待。。。";
constexpr std::u16string_view kSearchFailedMark = u"错误：搜索不到相关信息";
constexpr std::u16string_view kEditFolderListStatus = u"请修改目录文件DIRS.TXT";
constexpr std::u16string_view kOldListKeptStatus = u"（原来的目录文件已保存为dirs.txt.bak）";
constexpr std::chrono::milliseconds kRequestPass{1000};
// While the information loop changes records, the wall is rewritten at
// most this often: a wall of many thousand tiles costs far more than the
// loop's own work for a movie.
constexpr std::chrono::milliseconds kWallRewriteInterval{1000};
constexpr std::chrono::milliseconds kShutdownWait{10};

void ScanFolderLines(MovieLibrary& library,
                     const std::vector<std::u16string>& lines) {
  for (const std::u16string& line : lines) {
    std::u16string status(kSearchingStatus);
    status += ShownFolderLine(line);
    ShowStatus(library, status);
    ScanConfiguredFolder(library.collection, line);
  }
}

void ScanDefaultFoldersAndWriteList(MovieLibrary& library,
                                    std::u16string_view defaultFolders) {
  ScanFolderLines(library, platform::SplitText(defaultFolders, u'\n'));
  const WorkingFolder& folder = library.collection.workingFolder;
  const FolderListWrite write =
      WriteFolderList(folder, FoldersForNewList(library.collection.movies));
  library.folderListWriteFailed = !write.written;
  std::u16string status(kEditFolderListStatus);
  if (write.keptOld) status += kOldListKeptStatus;
  ShowStatus(library, status);
  if (library.view != nullptr)
    library.view->OfferFolderList(folder.File(kFolderListName));
}

}  // namespace

void RunLocalPhase(MovieLibrary& library) {
  ShowStatus(library, kSearchingStatus);
  MovieCollection& collection = library.collection;
  ScanFolderLines(library, ReadFolderList(collection.workingFolder));
  if (collection.movies.empty())
    ScanDefaultFoldersAndWriteList(library, library.defaultFolders);
  if (!collection.movies.empty()) ShowStatus(library, u"整理数据，请等待。。。");
  // The collection never grows again: the room its growth left goes.
  collection.movies.shrink_to_fit();
  MergeFolderSummaries(collection);
  WriteWall(library);
  // The view goes to the wall when it hears this, so the wall is written
  // first: a page from an earlier run, or none, is never what it finds.
  if (library.view != nullptr) library.view->PostCommand(ID_WALL_READY);
}

bool NeedsInformation(const MovieRecord& record) {
  return record.Overview.empty() ||
         platform::Contains(record.Overview, kSearchFailedMark);
}

namespace {

void PostCommand(MovieLibrary& library, int command) {
  if (library.view != nullptr) library.view->PostCommand(command);
}

// Rewrites the wall for the information loop: after a fetch that changed a
// record, at most once per interval, and once more when the loop is done,
// so the wall ends current. Every rewrite is announced to the view.
class WallRewrites {
 public:
  explicit WallRewrites(MovieLibrary& library) : library_(library) {}

  void RecordChanged() {
    pending_ = true;
    if (Clock::now() - lastWrite_ >= kWallRewriteInterval) Write();
  }

  void Finish() {
    if (pending_) Write();
  }

 private:
  using Clock = std::chrono::steady_clock;

  void Write() {
    WriteWall(library_);
    PostCommand(library_, ID_WALL_REFRESH);
    lastWrite_ = Clock::now();
    pending_ = false;
  }

  MovieLibrary& library_;
  Clock::time_point lastWrite_;  // the clock's epoch: long ago
  bool pending_ = false;
};

// Fetches every movie that needs information, in collection order, and
// queues every movie for its posters. False when stopped on the way.
bool RunInformationLoop(MovieLibrary& library) {
  const FetchContext context = library.MakeFetchContext();
  std::vector<MovieRecord>& movies = library.collection.movies;
  {
    const std::unique_lock<std::mutex> guard = context.Lock();
    int needing = 0;
    for (const MovieRecord& record : movies) needing += NeedsInformation(record);
    library.progress.moviesToFetch = needing;
  }
  library.posterQueue.reserve(movies.size());
  WallRewrites wall(library);
  for (MovieRecord& record : movies) {
    std::optional<MovieRecord> before;
    {
      const std::unique_lock<std::mutex> guard = context.Lock();
      if (NeedsInformation(record)) before = record;
    }
    if (before) {
      ShowStatus(library, u"下载信息:" + record.fileTitle);
      FetchMovieInfo(record, context);
      ++library.progress.moviesFetched;
      ShowStatus(library, u"下载信息成功:" + record.fileTitle);
      if (context.Snapshot(record) != *before) wall.RecordChanged();
    }
    // The workers do not exist yet, so the queue needs no lock here.
    library.posterQueue.push_back({&record, context.Field(record, &MovieRecord::picurl)});
    ++library.progress.postersQueued;
    if (library.stopRequested) return false;
  }
  wall.Finish();
  return true;
}

void ReloadDetailPageIfShown(MovieLibrary& library) {
  if (library.view == nullptr) return;
  const std::u16string address = library.view->CurrentAddress();
  if (platform::Contains(address, u"detail.html")) library.view->Navigate(address);
}

// Sleeps one pass of the request loop, waking early for the stop request.
void WaitOnePass(MovieLibrary& library) {
  const auto end = std::chrono::steady_clock::now() + kRequestPass;
  while (!library.stopRequested && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void ServeRequests(MovieLibrary& library) {
  while (!library.stopRequested) {
    if (MovieRecord* record = TakeNewestRetry(library)) ServeRetry(library, *record);
    WaitOnePass(library);
  }
}

// Waits for the poster workers and rewrites the wall when they kept a
// picture, so it shows every poster that arrived.
void FinishBatch(MovieLibrary& library) {
  for (WorkerThread& worker : library.posterThreads) worker.Join();
  if (library.progress.postersStored > 0 || library.lastWallWriteFailed)
    WriteWall(library);
}

}  // namespace

void ServeRetry(MovieLibrary& library, MovieRecord& record) {
  const FetchContext context = library.MakeFetchContext();
  FetchMovieInfo(record, context);
  if (library.writeDetailPage) library.writeDetailPage(library, record);
  ReloadDetailPageIfShown(library);
  DownloadPosterPictures({&record, context.Field(record, &MovieRecord::picurl)},
                         context);
  ReloadDetailPageIfShown(library);
}

RunResult RunLibrary(MovieLibrary& library, RunMode mode) {
  RunLocalPhase(library);
  if (RunInformationLoop(library)) {
    StartPosterWorkers(library);
    CheckForUpdate(library);
    if (mode == RunMode::kBatch)
      FinishBatch(library);
    else
      ServeRequests(library);
  }
  return {!library.folderListWriteFailed, !library.lastWallWriteFailed};
}

bool ShutDown(MovieLibrary& library) {
  platform::DeleteFilesEndingIn(library.collection.workingFolder.path(), u".tmp");
  library.stopRequested = true;
  bool ended = library.runThread.WaitFor(kShutdownWait);
  for (WorkerThread& worker : library.posterThreads)
    ended = worker.WaitFor(kShutdownWait) && ended;
  return ended;
}
