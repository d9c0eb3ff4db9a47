// The pictures a host hands out when the pages' file paths cannot reach
// them directly (the web shell, and the window for a name that is not
// UTF-8). The pages name each picture by its file path, and the host serves
// it at that same path, but only a JPEG
// (a name ending in ".jpg", any letter case) that lies directly in a folder
// holding a movie of the collection. Both are judged by real paths, links
// resolved, and the file's by the file actually opened: a link in the
// collection that leads elsewhere, or one changed between check and read,
// reaches nothing. No listing, no other kind of file, nothing outside.
#ifndef REELBOARD_VIEW_COLLECTION_PICTURES_H_
#define REELBOARD_VIEW_COLLECTION_PICTURES_H_

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "collection/movie_collection.h"
#include "platform/files.h"

class CollectionPictures {
 public:
  // Takes the real paths of the folders of the collection's movies. Called
  // once, when the collection is ready: its folders are known then and do
  // not change. Pictures are refused before.
  void TakeFolders(const MovieCollection& collection);
  bool ready() const { return ready_.load(std::memory_order_acquire); }

  struct Picture {
    std::unique_ptr<platform::FileReader> file;
    std::string entityTag;
  };
  // The picture at the request's decoded path, opened; nothing when there
  // is none the host may hand out.
  std::optional<Picture> Open(const std::string& path) const;

 private:
  // Looks a folder up by a view of its path, without a copy.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const {
      return std::hash<std::string_view>{}(path);
    }
  };

  std::atomic<bool> ready_{false};
  // Written once, before ready_.
  std::unordered_set<std::string, PathHash, std::equal_to<>> folders_;
};

// Whether a request path may name a picture at all: absolute, without a
// ".", ".." or empty part, without NUL, ending in ".jpg" in any case.
bool IsPicturePath(std::string_view path);

// Thumbnails are written once and never changed, so a browser may keep
// them as long as it likes.
bool IsThumbnailPath(std::string_view path);

// Tells one version of a file from another.
std::string EntityTag(const platform::FileStamp& stamp);

// Whether an If-None-Match header names `tag` (or is "*").
bool MatchesEntityTag(std::string_view ifNoneMatch, std::string_view tag);

#endif  // REELBOARD_VIEW_COLLECTION_PICTURES_H_
