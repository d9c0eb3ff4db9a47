// The wall is rewritten again and again while the run goes on; making every
// tile anew would cost a few status calls and much formatting per movie
// each time. A tile depends only on its record's tile fields and on which
// files exist in the movie's folder, so a tile whose inputs did not change
// is copied from the wall page written last. Only where each tile stands
// in that page is kept in memory: a wall of 20,000 tiles runs to tens of
// megabytes.
#ifndef REELBOARD_PAGES_TILE_CACHE_H_
#define REELBOARD_PAGES_TILE_CACHE_H_

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "collection/movie_record.h"
#include "platform/files.h"

class TileCache {
 public:
  // Held by a page write from BeginPage to PageWritten, so that two writers
  // never mix their tiles.
  std::mutex writing;

  // Starts a page of `movies` that replaces `pagePath`: looks at the
  // movies' folders and opens the page written last, when it is still the
  // one these tiles were copied to. Reads only the movies' folder fields,
  // which never change after the walk: no record lock needed.
  void BeginPage(const std::vector<MovieRecord>& movies,
                 const std::u16string& pagePath);

  // The tiles come after `headBytes` bytes of page.
  void StartTiles(size_t headBytes) { pageBytes_ = headBytes; }

  // Appends the UTF-8 tile of the `index`-th movie to the piece of page
  // being made: copied from the last page when current, made otherwise.
  // Call under the record lock, in collection order. Decodes no picture:
  // when the tile names a thumbnail still to be made, returns the picture
  // to make it of, which the page writer does (ThumbnailFor) before the
  // page is put in place.
  std::optional<std::u16string> AppendTile(size_t index, const MovieRecord& record);

  // The bytes of the piece so far.
  size_t pieceBytes() const { return piece_.size() + (copyEnd_ - copyStart_); }

  // Hands over the piece made since the last call, for the page; false
  // when the last page could not be read back.
  bool TakePiece(std::string& piece);

  // The page is in place (or, with nothing, could not be written): what it
  // holds serves the next page.
  void PageWritten(std::optional<platform::FileStamp> page);

 private:
  struct Entry {
    uint64_t key = 0;  // TileKey of the record the tile was made from
    std::optional<platform::FolderStamp> folder;  // taken before it was made
    bool kept = false;  // made while the folder had settled: may be reused
    uint64_t offset = 0;  // where the tile stands in the last page
    uint32_t length = 0;
  };

  bool IsCurrent(size_t index, const MovieRecord& record) const;
  // Reads the run of copied tiles into the piece.
  void ReadCopies();

  std::vector<Entry> entries_;
  // The stamp of each movie's folder at BeginPage.
  std::vector<std::optional<platform::FolderStamp>> folderNow_;
  // The page the entries point into, as it was written, and while a page
  // is made, that page opened for reading.
  std::optional<platform::FileStamp> lastPage_;
  std::unique_ptr<platform::FileReader> lastPageReader_;
  size_t pageBytes_ = 0;  // of the page being made, before the piece
  std::string piece_;
  // A run of current tiles, adjacent in the last page, not read yet.
  uint64_t copyStart_ = 0;
  uint64_t copyEnd_ = 0;
  bool readFailed_ = false;
};

#endif  // REELBOARD_PAGES_TILE_CACHE_H_
