/*
 * Writes one movie's detail.html. The movie's pictures are gathered from its folder listing, and
 * its fields are escaped. These are then placed into the stored head text and the edit or display
 * body, in the argument order that mode's text expects. WriteDetailPage takes a snapshot of the
 * record under recordLock, so the whole page comes from one consistent state while other threads
 * may change the record.
 */
#include "pages/detail_page.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "catalog/sidecar_files.h"
#include "pages/escape.h"
#include "pages/page_file.h"
#include "pages/poster_tile.h"
#include "platform/folder_listing.h"
#include "platform/path_encoding.h"
#include "platform/percent_encoding.h"
#include "platform/text.h"
#include "stored/stored_text.h"
#include "stored_texts.h"

namespace {

// The %s receives the path as WriteDetailPage makes it: first escaped for a script string, then
// for markup.
constexpr std::u16string_view kRetryLink =
    u"<a href='#' title='重新从网络搜索视频信息' onclick=\"javascript:external."
    u"ExtCommand(7,&quot;%s&quot;);return false;\">[重试]</a>";

// In display mode the tiles of similar titles stand between the head and
// the tail, ended by this.
constexpr std::u16string_view kTilesAndClear = u"%s<div style='clear:both'></div>";

// A folder with more videos than this holds pictures of other movies too.
constexpr int32_t kMostVideosSharingFolderPictures = 2;

// Matches any name ending in jpg, with or without a dot before it.
bool EndsWithJpg(std::u16string_view lowerName) { return lowerName.ends_with(u"jpg"); }

// Which names of the movie's folder are its pictures. Names are compared
// without regard to letter case, as on the disks the collections come from.
bool IsPosterPictureOf(const MovieRecord& record, const std::u16string& lowerVideoName,
                       std::u16string_view lowerName) {
  // Only a folder with at most two videos and at least one picture claims every .jpg for the
  // movie. Otherwise a name must start with lowerVideoName: with "film", "film-fanart.jpg" passes
  // and "other.jpg" does not.
  if (record.folderVideoCount > kMostVideosSharingFolderPictures ||
      record.folderPosterCount <= 0)
    return lowerName.starts_with(lowerVideoName) && EndsWithJpg(lowerName);
  return lowerName.ends_with(u".jpg");
}

// Each picture becomes an img tag whose source is PictureSource of the path, escaped for the
// attribute; the tags keep the order of PosterPictures.
std::u16string PosterList(const MovieRecord& record) {
  std::u16string list;
  for (const std::u16string& picture : PosterPictures(record)) {
    list += u"<img src=\"";
    AppendEscapedHtml(list, platform::PictureSource(picture));
    list += u"\"><br>";
  }
  return list;
}

// The overview is escaped before its line breaks become <br>, so the inserted tags are not escaped
// themselves; the retry link then follows it.
std::u16string OverviewForDisplay(const MovieRecord& record,
                                  std::u16string_view escapedPath) {
  std::u16string overview = EscapeHtml(record.Overview);
  platform::ReplaceAll(overview, u"\n", u"<br>");
  platform::AppendFormatted(overview, kRetryLink, {escapedPath});
  return overview;
}

}  // namespace

std::vector<std::u16string> PosterPictures(const MovieRecord& record) {
  std::vector<std::u16string> pictures;
  const std::unique_ptr<platform::FolderListing> listing =
      platform::FolderListing::Open(record.folder);
  // A folder that cannot be listed yields no pictures.
  if (!listing) return pictures;
  const std::u16string lowerVideoName = SidecarName(record, u"");
  platform::FolderEntry entry;
  std::u16string lowerName;
  while (listing->Next(entry)) {
    if (entry.isFolder) continue;
    lowerName = platform::ToLower(entry.name);
    if (!IsPosterPictureOf(record, lowerVideoName, lowerName)) continue;
    std::u16string path = platform::JoinPath(record.folder, entry.name);
    // Any path containing ".thumb." is treated as a thumbnail and dropped.
    if (!platform::Contains(path, u".thumb.")) pictures.push_back(std::move(path));
  }
  // The listing's own order differs from disk to disk.
  std::sort(pictures.begin(), pictures.end());
  // The match compares the whole path string. A hit is rotated to the front and the rest keep
  // their sorted order: [a, b, p, c] with p found becomes [p, a, b, c].
  auto first = std::find(pictures.begin(), pictures.end(),
                         SidecarPath(record, kPosterSuffix));
  if (first == pictures.end())
    first = std::find(pictures.begin(), pictures.end(), TilePicture(record));
  if (first != pictures.end()) std::rotate(pictures.begin(), first, first + 1);
  return pictures;
}

std::u16string WriteDetailPage(MovieCollection& collection,
                               const MovieRecord& record,
                               std::u16string_view tiles, bool editMode) {
  MovieRecord movie;
  {
    std::lock_guard<std::mutex> guard(collection.recordLock);
    // Working on a copy means a save that changes the record under recordLock cannot alter fields
    // halfway through building the page.
    movie = record;
  }
  const std::u16string posters = PosterList(movie);
  // The form in which a page hands the path to a command.
  const std::u16string path = EscapeHtml(EscapeScriptString(movie.path));
  std::u16string format = DecodeStoredBytes(stored_text::DetailHead);
  std::u16string page;
  if (editMode) {
    format += DecodeStoredBytes(stored_text::DetailEditBody);
    // The path is passed without Html() because it is already escaped, and posters is markup;
    // Html() escapes every other field as it is placed.
    platform::AppendFormatted(
        page, format,
        {path, Html(movie.folder), path, Html(movie.fileName), Html(movie.path),
         Html(movie.Title), Html(movie.OriginalTitle), path,
         Html(movie.CountryOfOrigin), Html(movie.ProductionYear), Html(movie.Rating),
         Html(movie.Genres), Html(movie.watched), Html(movie.Overview),
         Html(movie.Notes), posters});
  } else {
    format += kTilesAndClear;
    format += DecodeStoredBytes(stored_text::DetailViewTail);
    // tiles and posters are markup and go in unescaped, and the overview arrives already escaped
    // from OverviewForDisplay.
    platform::AppendFormatted(
        page, format,
        {path, Html(movie.folder), path, Html(movie.fileName), tiles, posters,
         Html(movie.Title), Html(movie.OriginalTitle), Html(movie.CountryOfOrigin),
         Html(movie.ProductionYear), Html(movie.Rating), Html(movie.Genres), path,
         OverviewForDisplay(movie, path), Html(movie.Notes), Html(movie.watched)});
  }
  return WritePageFile(collection.workingFolder.File(kDetailPageName), page);
}
