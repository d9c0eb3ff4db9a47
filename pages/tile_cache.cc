#include "pages/tile_cache.h"

#include "catalog/thumbnail.h"
#include "pages/poster_tile.h"
#include "platform/utf8.h"

namespace {

// A folder changed this recently may change again within the same tick of
// a coarse file-system clock without its stamp showing it.
constexpr int64_t kSettledNanoseconds = 2'000'000'000;

}  // namespace

void TileCache::BeginPage(const std::vector<MovieRecord>& movies) {
  entries_.resize(movies.size());
  folderNow_.resize(movies.size());
  // Movies of one folder stand together; their folder is looked at once.
  const std::u16string* lastFolder = nullptr;
  for (size_t i = 0; i < movies.size(); ++i) {
    const std::u16string& folder = movies[i].folder;
    if (lastFolder == nullptr || *lastFolder != folder || folder.empty())
      folderNow_[i] = platform::FolderStampOf(folder);
    else
      folderNow_[i] = folderNow_[i - 1];
    lastFolder = &folder;
  }
}

bool TileCache::IsCurrent(size_t index, const MovieRecord& record) const {
  const Entry& entry = entries_[index];
  return entry.kept && folderNow_[index] && entry.folder == folderNow_[index] &&
         entry.key == TileKey(record);
}

bool TileCache::MakeWithoutThumbnail(size_t index, const MovieRecord& record) {
  const std::optional<std::u16string> thumbnail = ExistingTileThumbnail(record);
  if (!thumbnail) return false;
  Store(index, record, *thumbnail);
  return true;
}

void TileCache::Make(size_t index, const MovieRecord& source) {
  Store(index, source, ThumbnailFor(TilePicture(source)));
}

void TileCache::Store(size_t index, const MovieRecord& record,
                      std::u16string_view thumbnail) {
  Entry& entry = entries_[index];
  // Taken before the tile is made: a thumbnail made now changes the folder,
  // so the tile is made once more next time, and a poster that arrives
  // while the tile is made is never missed.
  entry.folder = folderNow_[index];
  entry.key = TileKey(record);
  markup_.clear();
  AppendPosterTile(markup_, record, thumbnail);
  entry.tile.clear();
  platform::AppendEncodedUtf8(entry.tile, markup_, platform::LoneSurrogates::kReplace);
  entry.kept = entry.folder && platform::NowNanoseconds() -
                                       entry.folder->modifiedNanoseconds >
                                   kSettledNanoseconds;
}
