/*
 * Gives one fetch guarded access to a shared record: the record helpers all take Lock, while
 * downloads go to a scratch file without it.
 */
#include "web/fetch_context.h"

#include "platform/files.h"

std::unique_lock<std::mutex> FetchContext::Lock() const {
  // Without a record lock the guard owns nothing, and the helpers run unlocked.
  return recordLock ? std::unique_lock<std::mutex>(*recordLock)
                    : std::unique_lock<std::mutex>();
}

void FetchContext::UpdateRecord(
    MovieRecord& record, const std::function<void(MovieRecord&)>& change) const {
  const std::unique_lock<std::mutex> guard = Lock();
  change(record);
  writeInfoFile(record);
}

MovieRecord FetchContext::Snapshot(const MovieRecord& record) const {
  const std::unique_lock<std::mutex> guard = Lock();
  return record;
}

std::u16string FetchContext::Field(const MovieRecord& record,
                                   std::u16string MovieRecord::*field) const {
  const std::unique_lock<std::mutex> guard = Lock();
  return record.*field;
}

std::optional<std::string> FetchContext::DownloadToScratch(
    std::u16string_view name, const std::u16string& url,
    std::u16string_view header) const {
  if (Stopped()) return std::nullopt;
  const std::u16string scratch = workingFolder.File(name);
  // Deleting first means a failed download leaves no file, never an earlier answer.
  platform::DeleteFile(scratch);
  MakeDownload().Download(url, u"", scratch, std::u16string(header));
  // The stop flag is checked again after the download, because a stopped download ends early with
  // a partial answer.
  if (Stopped()) return std::nullopt;
  return platform::ReadFileBytes(scratch);
}
