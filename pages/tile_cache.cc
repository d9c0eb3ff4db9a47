#include "pages/tile_cache.h"

#include "catalog/sidecar_files.h"
#include "catalog/thumbnail.h"
#include "pages/poster_tile.h"
#include "platform/utf8.h"

namespace {

// A folder changed this recently may change again within the same tick of
// a coarse file-system clock without its stamp showing it.
constexpr int64_t kSettledNanoseconds = 2'000'000'000;

}  // namespace

void TileCache::BeginPage(const std::vector<MovieRecord>& movies,
                          const std::u16string& pagePath) {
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
  lastPageReader_ = platform::FileReader::Open(pagePath);
  if (lastPageReader_ && lastPage_ != lastPageReader_->stamp()) lastPageReader_.reset();
  copyStart_ = copyEnd_ = 0;
  readFailed_ = false;
}

bool TileCache::IsCurrent(size_t index, const MovieRecord& record) const {
  const Entry& entry = entries_[index];
  return lastPageReader_ && entry.kept && folderNow_[index] &&
         entry.folder == folderNow_[index] && entry.key == TileKey(record);
}

std::optional<std::u16string> TileCache::AppendTile(size_t index,
                                                   const MovieRecord& record) {
  Entry& entry = entries_[index];
  const uint64_t offset = pageBytes_ + pieceBytes();
  if (IsCurrent(index, record)) {
    // Adjacent tiles of the last page are read in one go.
    if (copyEnd_ != entry.offset) ReadCopies();
    if (copyStart_ == copyEnd_) copyStart_ = copyEnd_ = entry.offset;
    copyEnd_ += entry.length;
    entry.offset = offset;
    return std::nullopt;
  }
  ReadCopies();
  // Taken before the tile is made: a thumbnail made now changes the folder,
  // so the tile is made once more next time, and a poster that arrives
  // while the tile is made is never missed.
  entry.folder = folderNow_[index];
  entry.key = TileKey(record);
  entry.kept = entry.folder && platform::NowNanoseconds() -
                                       entry.folder->modifiedNanoseconds >
                                   kSettledNanoseconds;
  // A thumbnail still to be made is named already, as ThumbnailFor names it.
  TileThumbnail found = FindTileThumbnail(record);
  AppendPosterTileUtf8(piece_, record,
                       found.thumbnail ? *found.thumbnail : ThumbnailPathFor(found.picture));
  entry.offset = offset;
  entry.length = static_cast<uint32_t>(pageBytes_ + piece_.size() - offset);
  if (found.thumbnail) return std::nullopt;
  return std::move(found.picture);
}

void TileCache::ReadCopies() {
  if (copyStart_ == copyEnd_) return;
  readFailed_ = readFailed_ ||
                !lastPageReader_->AppendRange(piece_, copyStart_, copyEnd_ - copyStart_);
  copyStart_ = copyEnd_ = 0;
}

bool TileCache::TakePiece(std::string& piece) {
  ReadCopies();
  pageBytes_ += piece_.size();
  piece.swap(piece_);
  piece_.clear();
  return !readFailed_;
}

void TileCache::PageWritten(std::optional<platform::FileStamp> page) {
  lastPage_ = readFailed_ ? std::nullopt : page;
  lastPageReader_.reset();
  readFailed_ = false;
}
