// What a download needs from the run around it: the service hosts, the stop
// flag and limits, the working folder that holds the scratch files, the
// folders as the folder list names them, and the lock under which a fetch
// changes a record the pages may be reading.
#ifndef REELBOARD_WEB_FETCH_CONTEXT_H_
#define REELBOARD_WEB_FETCH_CONTEXT_H_

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/info_file.h"
#include "collection/movie_collection.h"
#include "collection/movie_record.h"
#include "collection/working_folder.h"
#include "web/web_settings.h"
#include "web/ydown.h"

struct FetchContext {
  explicit FetchContext(WorkingFolder folder) : workingFolder(std::move(folder)) {}

  WorkingFolder workingFolder;
  WebHosts hosts;
  const std::atomic<bool>* stopRequested = nullptr;
  DownloadLimits limits;
  // Shares under their own names; none when nothing was walked.
  const ListedFolders* listedFolders = nullptr;
  // Held while record fields are changed and the info file is written;
  // never across a download.
  std::mutex* recordLock = nullptr;
  // Writes the record's info file; tests replace it.
  std::function<bool(MovieRecord&)> writeInfoFile = WriteInfoFile;

  YDown MakeDownload() const { return YDown(stopRequested, limits); }

  // Whether the run was asked to stop. A download ends early then, so what
  // arrived is no answer to go by.
  bool Stopped() const { return stopRequested != nullptr && stopRequested->load(); }

  // Downloads `url` with the one `header` into the working folder's scratch
  // file `name`, removed first so that an earlier answer is never taken for
  // this one, and returns what arrived; nothing when no file came or the
  // run was asked to stop. The file stays, as the last answer of its kind.
  std::optional<std::string> DownloadToScratch(std::u16string_view name,
                                               const std::u16string& url,
                                               std::u16string_view header) const;

  // Holds the record lock, when there is one, for the guard's lifetime.
  std::unique_lock<std::mutex> Lock() const;

  // Runs `change` on the record, then writes its info file, under the lock.
  void UpdateRecord(MovieRecord& record,
                    const std::function<void(MovieRecord&)>& change) const;

  // A copy of the record, or of one of its texts, taken under the lock.
  MovieRecord Snapshot(const MovieRecord& record) const;
  std::u16string Field(const MovieRecord& record,
                       std::u16string MovieRecord::*field) const;
};

#endif  // REELBOARD_WEB_FETCH_CONTEXT_H_
