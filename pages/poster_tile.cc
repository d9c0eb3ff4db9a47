/*
 * Builds a movie's tile for the wall. It chooses the picture that stands for the movie, finds or
 * names that picture's thumbnail, and fills a fixed format whose literal pieces are split once and
 * kept as UTF-8, escaping every value as it goes. The UTF-16 entry points build the UTF-8 tile and
 * decode it back. TileSource copies only the fields listed in kTileTexts and kTileCounts, and
 * TileKey hashes those same fields.
 */
#include "pages/poster_tile.h"

#include <array>
#include <vector>

#include "catalog/info_file.h"
#include "catalog/sidecar_files.h"
#include "catalog/thumbnail.h"
#include "pages/escape.h"
#include "platform/files.h"
#include "platform/percent_encoding.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace {

// Twelve %s placeholders are filled in AppendPosterTileUtf8's order: the command; seven tooltip
// lines (the file name and six fields); the picture; the command again; the bracket; the file
// title.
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

// The tile format's literal text between its placeholders, as UTF-8.
const std::vector<std::string>& TileFormatPieces() {
  // The pieces are built once, on first use. Splitting at each "%s" gives one more piece than
  // there are placeholders, 13 in all. On npos, substr keeps the text after the last placeholder
  // as the final piece.
  static const std::vector<std::string> pieces = [] {
    std::vector<std::string> split;
    std::u16string_view rest = kTileFormat;
    for (size_t at = rest.find(u"%s");; at = rest.find(u"%s")) {
      split.emplace_back();
      platform::AppendEncodedUtf8(split.back(), rest.substr(0, at),
                                  platform::LoneSurrogates::kReplace);
      if (at == std::u16string_view::npos) break;
      rest.remove_prefix(at + 2);
    }
    return split;
  }();
  return pieces;
}

std::u16string BracketText(const MovieRecord& record) {
  std::u16string text = platform::FormatText(
      u"[%s%s]", {CleanFieldText(record.CountryOfOrigin),
                  CleanFieldText(record.ProductionYear)});
  // When both fields clean to empty, the text is "[]" and no bracket is shown; country "US" and
  // year "1999" give "[US1999]".
  return text == u"[]" ? std::u16string() : text;
}

}  // namespace

MovieRecord TileSource(const MovieRecord& record) {
  MovieRecord source;
  // Every field not listed keeps MovieRecord's default value.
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
    // 0x10000 is above every UTF-16 unit, so ("ab", "c") and ("a", "bc") feed different sequences.
    mix(0x10000);  // separates the texts
  }
  // Counts are mixed as 32-bit unsigned values, so -1 mixes as 0xFFFFFFFF.
  for (const auto count : kTileCounts) mix(static_cast<uint32_t>(record.*count));
  return hash;
}

namespace {

enum class Existence { kUnknown, kExists, kMissing };

struct ChosenPicture {
  std::u16string path;
  Existence existence = Existence::kUnknown;  // as found while choosing
};

ChosenPicture ChoosePicture(const MovieRecord& record) {
  std::u16string ownPoster = SidecarPath(record, kPosterSuffix);
  // A poster downloaded for the movie stands for it even when the movie has
  // its folder to itself: the folder held no picture at the walk, or the
  // first one met is merely one of the movie's extra posters.
  if (platform::PathExists(ownPoster)) return {std::move(ownPoster), Existence::kExists};
  // Without its own poster, a movie that shares its folder gets its own poster path, marked
  // missing, when the folder has more than 10 videos or more than 20 pictures. Two videos with 25
  // pictures take this branch; two videos with 5 pictures fall through to folderPoster.
  if (record.folderVideoCount > 1 &&
      (record.folderVideoCount > kMostVideosSharingFolderPoster ||
       record.folderPosterCount > kMostPicturesSharingFolderPoster))
    return {std::move(ownPoster), Existence::kMissing};
  // Whether folderPoster exists is left for the thumbnail lookup to find out.
  return {record.folderPoster, Existence::kUnknown};
}

}  // namespace

std::u16string TilePicture(const MovieRecord& record) {
  return ChoosePicture(record).path;
}

TileThumbnail FindTileThumbnail(const MovieRecord& record) {
  ChosenPicture picture = ChoosePicture(record);
  // Each file is looked at once: a wall asks this for every tile.
  std::optional<std::u16string> thumbnail;
  // kMissing gives an empty thumbnail without touching the disk. The other two cases use different
  // lookups, depending on whether the picture is already known to exist.
  switch (picture.existence) {
    case Existence::kExists: thumbnail = ExistingThumbnailOfPoster(picture.path); break;
    case Existence::kMissing: thumbnail = std::u16string(); break;
    case Existence::kUnknown: thumbnail = ExistingThumbnailFor(picture.path); break;
  }
  return {std::move(picture.path), std::move(thumbnail)};
}

void AppendPosterTile(std::u16string& out, const MovieRecord& record) {
  std::string tile;
  AppendPosterTileUtf8(tile, record);
  // The tile is built once as UTF-8 and decoded back, so both forms come from the same builder.
  platform::AppendDecodedUtf8(out, tile, platform::InvalidBytes::kReplace);
}

void AppendPosterTileUtf8(std::string& out, const MovieRecord& record) {
  TileThumbnail found = FindTileThumbnail(record);
  // An empty optional means no existing thumbnail was found, and ThumbnailFor of the picture is
  // used in its place; an empty string from kMissing is used as it is.
  AppendPosterTileUtf8(out, record,
                       found.thumbnail ? *found.thumbnail : ThumbnailFor(found.picture));
}

void AppendPosterTileUtf8(std::string& out, const MovieRecord& record,
                          std::u16string_view thumbnail) {
  // The command is escaped here for a script string and below for markup, the same double escape
  // the detail page uses.
  const std::u16string command = EscapeScriptString(record.path);
  const std::u16string picture = platform::PictureSource(thumbnail);
  const std::u16string bracket = BracketText(record);
  const std::array<std::u16string_view, 12> values = {
      command, record.fileName, record.Title, record.OriginalTitle,
      record.CountryOfOrigin, record.ProductionYear, record.Rating,
      record.Genres, picture, command, bracket, record.fileTitle};
  const std::vector<std::string>& pieces = TileFormatPieces();
  // pieces[0] precedes the first value and pieces[i + 1] follows value i, so values must hold
  // exactly as many entries as the format has placeholders.
  out += pieces[0];
  for (size_t i = 0; i < values.size(); ++i) {
    AppendEscapedHtmlUtf8(out, values[i]);
    out += pieces[i + 1];
  }
}

std::u16string PosterTile(const MovieRecord& record) {
  std::u16string tile;
  AppendPosterTile(tile, record);
  return tile;
}
