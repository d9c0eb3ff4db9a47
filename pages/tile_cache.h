// The wall is rewritten again and again while the run goes on; making every
// tile anew would cost a few status calls per movie each time. A tile
// depends only on its record's tile fields and on which files exist in the
// movie's folder, so it is kept, encoded, until either of them changes.
#ifndef REELBOARD_PAGES_TILE_CACHE_H_
#define REELBOARD_PAGES_TILE_CACHE_H_

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "collection/movie_record.h"
#include "platform/files.h"

class TileCache {
 public:
  // Held by a page write from BeginPage until its last Tile, so that two
  // writers never mix their tiles.
  std::mutex writing;

  // Starts a page of `movies`, looking at their folders. Reads only their
  // folder fields, which never change after the walk: no record lock needed.
  void BeginPage(const std::vector<MovieRecord>& movies);

  // Whether the kept tile of the `index`-th movie still stands for `record`.
  // Call under the record lock.
  bool IsCurrent(size_t index, const MovieRecord& record) const;

  // Makes the `index`-th tile when that needs no thumbnail made first, as
  // for almost every tile; false otherwise. May run under the record lock.
  bool MakeWithoutThumbnail(size_t index, const MovieRecord& record);

  // Makes the `index`-th tile from `source` (see TileSource), making its
  // thumbnail: call without the record lock.
  void Make(size_t index, const MovieRecord& source);

  // The `index`-th tile as UTF-8, current after IsCurrent or Make.
  const std::string& Tile(size_t index) const { return entries_[index].tile; }

 private:
  struct Entry {
    uint64_t key = 0;  // TileKey of the record the tile was made from
    std::optional<platform::FolderStamp> folder;  // taken before it was made
    bool kept = false;  // made while the folder had settled: may be reused
    std::string tile;
  };

  void Store(size_t index, const MovieRecord& record, std::u16string_view thumbnail);

  std::vector<Entry> entries_;
  // The stamp of each movie's folder at BeginPage.
  std::vector<std::optional<platform::FolderStamp>> folderNow_;
  std::u16string markup_;  // reused while a tile is made
};

#endif  // REELBOARD_PAGES_TILE_CACHE_H_
