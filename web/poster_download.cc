/*
 * Tries a job's picture links in order, downloading each into a temporary file that reaches its
 * poster path only when it is a complete JPEG larger than kSmallestPoster. The first stored
 * picture takes the main poster path; later ones take numbered extra paths.
 */
#include "web/poster_download.h"

#include <optional>

#include "catalog/jpeg_file.h"
#include "catalog/sidecar_files.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr std::u16string_view kPictureHeader = u"Content-Type: image/jpeg";

// Downloads one picture into a fresh temporary file in the working folder
// and moves it to `target` when it is a complete JPEG picture.
bool DownloadPicture(const std::u16string& url, const std::u16string& target,
                     const FetchContext& context) {
  const std::optional<std::u16string> temporary =
      platform::CreateUniqueFile(context.workingFolder.path(), u"tempdownjpg",
                                 u".tmp");
  if (!temporary) return false;
  context.MakeDownload().Download(url, u"", *temporary,
                                  std::u16string(kPictureHeader));
  const bool stored = IsCompleteJpeg(*temporary, kSmallestPoster) &&
                      platform::MoveFileOver(*temporary, target);
  platform::DeleteFile(*temporary);
  return stored;
}

}  // namespace

int DownloadPosterPictures(const PosterJob& job, const FetchContext& context) {
  const MovieRecord& movie = *job.movie;
  if (movie.folderVideoCount == 1 && movie.folderPosterCount > 0) return 0;
  int stored = 0;
  std::u16string target = SidecarPath(movie, kPosterSuffix);
  for (const std::u16string& url : platform::SplitText(job.picurl, u'`')) {
    if (url.empty()) continue;
    // Until a picture is stored, every link aims at the main poster path, so a failed link leaves
    // it free for the next one; after one stored picture the next link aims at extra poster 1.
    if (stored > 0) target = ExtraPosterPath(movie, stored);
    // While nothing is stored, an existing main poster makes every link be skipped.
    if (platform::PathExists(target)) continue;
    if (DownloadPicture(url, target, context)) ++stored;
  }
  return stored;
}
