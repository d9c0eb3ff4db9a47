#include "pages/tile_cache.h"

#include "pages/poster_tile.h"
#include "platform/utf8.h"

namespace {

// A folder changed this recently may change again within the same tick of
// a coarse file-system clock without its stamp showing it.
constexpr int64_t kSettledNanoseconds = 2'000'000'000;

uint64_t HashTileInputs(const MovieRecord& record) {
  uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  for (const std::u16string* text :
       {&record.path, &record.fileName, &record.folderPoster, &record.fileTitle,
        &record.Title, &record.OriginalTitle, &record.CountryOfOrigin,
        &record.ProductionYear, &record.Rating, &record.Genres}) {
    for (const char16_t unit : *text) mix(unit);
    mix(0x10000);  // separates the texts
  }
  mix(static_cast<uint32_t>(record.folderVideoCount));
  mix(static_cast<uint32_t>(record.folderPosterCount));
  return hash;
}

}  // namespace

void TileCache::BeginPage() {
  lastFolder_.clear();
  lastStamp_.reset();
}

std::optional<platform::FolderStamp> TileCache::StampOf(
    const std::u16string& folder) {
  if (folder != lastFolder_ || lastFolder_.empty()) {
    lastFolder_ = folder;
    lastStamp_ = platform::FolderStampOf(folder);
  }
  return lastStamp_;
}

void TileCache::AppendTile(std::string& out, size_t index,
                           const MovieRecord& record) {
  if (entries_.size() <= index) entries_.resize(index + 1);
  std::optional<Entry>& entry = entries_[index];
  const uint64_t inputs = HashTileInputs(record);
  // Taken before the tile is made: a thumbnail made now changes the folder,
  // so the tile is made once more next time, and a poster that arrives
  // while the tile is made is never missed.
  const std::optional<platform::FolderStamp> folder = StampOf(record.folder);
  if (entry && folder && entry->inputs == inputs && entry->folder == *folder) {
    out += entry->tile;
    return;
  }
  markup_.clear();
  AppendPosterTile(markup_, record);
  std::string tile;
  platform::AppendEncodedUtf8(tile, markup_, platform::LoneSurrogates::kReplace);
  out += tile;
  const bool settled =
      folder && platform::NowNanoseconds() - folder->modifiedNanoseconds > kSettledNanoseconds;
  if (settled)
    entry = Entry{inputs, *folder, std::move(tile)};
  else
    entry.reset();
}
