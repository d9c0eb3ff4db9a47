/*
 * Builds the update address from the update host and the program version, fetches the answer into
 * a scratch file, and publishes the decoded text as the wall's notice.
 */
#include "library/update_check.h"

#include "library/version.h"
#include "platform/code_page.h"
#include "platform/text.h"

std::u16string UpdateAddress(const std::u16string& host) {
  return u"http://" + host + u"/reelboard/update.php?v=" +
         platform::FromUtf8(kReelboardVersion);
}

void CheckForUpdate(MovieLibrary& library) {
  const std::optional<std::string> answer =
      library.MakeFetchContext().DownloadToScratch(
          kUpdateAnswerName, UpdateAddress(library.hosts.update), kFormHeader);
  if (!answer) return;
  // Only the bytes before the first NUL are decoded; when there is none, find returns npos and
  // substr keeps the whole answer.
  const std::string_view text = std::string_view(*answer).substr(0, answer->find('\0'));
  std::u16string notice = platform::DecodeCodePage(text, platform::CodePage::kGbk);
  {
    // The notice is replaced under recordLock, and the lock is released again before WriteWall
    // runs.
    std::lock_guard<std::mutex> guard(library.collection.recordLock);
    library.collection.updateNotice = std::move(notice);
  }
  WriteWall(library);
}
