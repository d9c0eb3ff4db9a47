#include "pages/poster_tile.h"

#include "catalog/info_file.h"
#include "catalog/sidecar_files.h"
#include "catalog/thumbnail.h"
#include "pages/escape.h"
#include "platform/files.h"
#include "platform/percent_encoding.h"
#include "platform/text.h"

namespace {

constexpr std::u16string_view kTileFormat =
    u"<div class=d><a href='#' onclick=\"javascript:external.ExtCommand(1,"
    u"&quot;%s&quot;);\"  title='%s\n%s\n%s\n%s\n%s\n%s\n%s'><img src='%s' "
    u"width=117 height=165 onload='AutoResizeImage(117,165,this)'></a><a "
    u"href='#' class='s' onclick=\"javascript:external.ExtCommand(2,&quot;%s&"
    u"quot;);return false;\" title='播放'>%s%s</a></div>\n";

// Folders with more videos or pictures than this hold a collection whose
// pictures do not belong to one movie.
constexpr int kMostVideosSharingFolderPoster = 10;
constexpr int kMostPicturesSharingFolderPoster = 20;

std::u16string BracketText(const MovieRecord& record) {
  std::u16string text = platform::FormatText(
      u"[%s%s]", {CleanFieldText(record.CountryOfOrigin),
                  CleanFieldText(record.ProductionYear)});
  return text == u"[]" ? std::u16string() : text;
}

}  // namespace

MovieRecord TileSource(const MovieRecord& record) {
  MovieRecord source;
  for (const auto text : kTileTexts) source.*text = record.*text;
  for (const auto count : kTileCounts) source.*count = record.*count;
  return source;
}

uint64_t TileKey(const MovieRecord& record) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  const auto mix = [&hash](uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  for (const auto text : kTileTexts) {
    for (const char16_t unit : record.*text) mix(unit);
    mix(0x10000);  // separates the texts
  }
  for (const auto count : kTileCounts) mix(static_cast<uint32_t>(record.*count));
  return hash;
}

std::u16string TilePicture(const MovieRecord& record) {
  std::u16string ownPoster = SidecarPath(record, kPosterSuffix);
  // A poster downloaded for the movie stands for it even when the movie has
  // its folder to itself: the folder held no picture at the walk, or the
  // first one met is merely one of the movie's extra posters.
  if (platform::PathExists(ownPoster)) return ownPoster;
  if (record.folderVideoCount > 1 &&
      (record.folderVideoCount > kMostVideosSharingFolderPoster ||
       record.folderPosterCount > kMostPicturesSharingFolderPoster))
    return ownPoster;
  return record.folderPoster;
}

std::optional<std::u16string> ExistingTileThumbnail(const MovieRecord& record) {
  return ExistingThumbnailFor(TilePicture(record));
}

void AppendPosterTile(std::u16string& out, const MovieRecord& record) {
  AppendPosterTile(out, record, ThumbnailFor(TilePicture(record)));
}

void AppendPosterTile(std::u16string& out, const MovieRecord& record,
                      std::u16string_view thumbnail) {
  const std::u16string command = EscapeScriptString(record.path);
  const std::u16string picture = platform::PictureSource(thumbnail);
  platform::AppendFormatted(
      out, kTileFormat,
      {Html(command), Html(record.fileName), Html(record.Title),
       Html(record.OriginalTitle), Html(record.CountryOfOrigin),
       Html(record.ProductionYear), Html(record.Rating), Html(record.Genres),
       Html(picture), Html(command), Html(BracketText(record)),
       Html(record.fileTitle)});
}

std::u16string PosterTile(const MovieRecord& record) {
  std::u16string tile;
  AppendPosterTile(tile, record);
  return tile;
}
