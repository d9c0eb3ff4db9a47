// The wall is rewritten after every movie fetched; making every tile anew
// would cost a few status calls per movie each time. A tile depends only on
// the record's texts and counts and on which files exist in the movie's
// folder, so it is kept, encoded, until either of them changes.
#ifndef REELBOARD_PAGES_TILE_CACHE_H_
#define REELBOARD_PAGES_TILE_CACHE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "library/movie_record.h"
#include "platform/files.h"

class TileCache {
 public:
  // Starts a page: folders are looked at again.
  void BeginPage();

  // Appends the UTF-8 tile of the collection's `index`-th movie.
  void AppendTile(std::string& out, size_t index, const MovieRecord& record);

 private:
  struct Entry {
    uint64_t inputs = 0;  // hash of the record texts the tile shows
    platform::FolderStamp folder;
    std::string tile;
  };

  std::optional<platform::FolderStamp> StampOf(const std::u16string& folder);

  std::vector<std::optional<Entry>> entries_;
  std::u16string markup_;  // reused while a tile is made
  // Movies of one folder stand together; their folder is looked at once.
  std::u16string lastFolder_;
  std::optional<platform::FolderStamp> lastStamp_;
};

#endif  // REELBOARD_PAGES_TILE_CACHE_H_
