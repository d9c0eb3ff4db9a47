// What an information fetch needs from the run around it: the service
// hosts, the stop flag and time limit for its downloads, and the lock under
// which it changes a record that the pages may be reading.
#ifndef REELBOARD_WEB_FETCH_CONTEXT_H_
#define REELBOARD_WEB_FETCH_CONTEXT_H_

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

#include "catalog/info_file.h"
#include "library/movie_record.h"
#include "web/web_settings.h"
#include "web/ydown.h"

struct FetchContext {
  WebHosts hosts;
  const std::atomic<bool>* stopRequested = nullptr;
  std::chrono::milliseconds timeLimit = kDownloadTimeLimit;
  // Held while record fields are changed and the info file is written;
  // never across a download.
  std::mutex* recordLock = nullptr;
  // Writes the record's info file; tests replace it.
  std::function<bool(MovieRecord&)> writeInfoFile = WriteInfoFile;

  YDown MakeDownload() const { return YDown(stopRequested, timeLimit); }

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
