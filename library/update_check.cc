#include "library/update_check.h"

#include "library/version.h"
#include "pages/wall_page.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/text.h"
#include "web/web_search.h"

std::u16string UpdateAddress(const std::u16string& host) {
  return u"http://" + host + u"/reelboard/update.php?v=" +
         platform::FromUtf8(kReelboardVersion);
}

void CheckForUpdate(MovieLibrary& library) {
  platform::DeleteFile(kUpdateAnswerName);
  library.MakeFetchContext().MakeDownload().Download(
      UpdateAddress(library.hosts.update), u"", kUpdateAnswerName,
      std::u16string(kFormHeader));
  const std::optional<std::string> answer = platform::ReadFileBytes(kUpdateAnswerName);
  if (!answer) return;
  const std::string_view text = std::string_view(*answer).substr(0, answer->find('\0'));
  std::u16string notice = platform::DecodeCodePage(text, platform::CodePage::kGbk);
  {
    std::lock_guard<std::mutex> guard(library.recordLock);
    library.updateNotice = std::move(notice);
  }
  WriteWallPage(library);
}
