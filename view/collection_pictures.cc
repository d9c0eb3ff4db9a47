/*
 * Decides which picture files a host may serve, and tags each version of a file for caching.
 * TakeFolders fills a set of resolved movie folders once and then sets the ready flag. Open
 * refuses everything before that, screens the path with IsPicturePath, opens the file and keeps it
 * only when the opened file's resolved folder is in the set.
 */
#include "view/collection_pictures.h"

#include <cstdio>

#include "catalog/sidecar_files.h"
#include "platform/path_encoding.h"
#include "platform/text.h"

namespace {

constexpr std::string_view kPictureEnding = ".jpg";

}  // namespace

void CollectionPictures::TakeFolders(const MovieCollection& collection) {
  if (ready()) return;
  // A record's folder never changes once the collection is ready, so it is
  // read without the record lock.
  std::unordered_set<std::u16string> seen;
  for (const MovieRecord& movie : collection.movies) {
    // Each distinct folder is resolved once; a folder without a real path is left out, so its
    // pictures are refused.
    if (!seen.insert(movie.folder).second) continue;
    if (std::optional<std::string> real = platform::RealNativePath(movie.folder))
      folders_.insert(std::move(*real));
  }
  // The release store pairs with the acquire load in ready(), so Open on another thread sees the
  // whole set.
  ready_.store(true, std::memory_order_release);
}

std::optional<CollectionPictures::Picture> CollectionPictures::Open(
    const std::string& path) const {
  if (!ready() || !IsPicturePath(path)) return std::nullopt;
  Picture picture;
  picture.file = platform::FileReader::OpenNative(path);
  if (!picture.file) return std::nullopt;
  const std::optional<std::string> real = picture.file->RealNativePath();
  // The folder is judged by the opened file's own resolved path, so a link swapped after
  // IsPicturePath still fails here.
  if (!real || !folders_.contains(platform::NativeFolderOf(*real))) return std::nullopt;
  picture.entityTag = EntityTag(picture.file->stamp());
  return picture;
}

bool IsPicturePath(std::string_view path) {
  if (!path.starts_with('/') || path.find('\0') != std::string_view::npos ||
      path.size() < kPictureEnding.size() ||
      platform::ToLowerAscii(path.substr(path.size() - kPictureEnding.size())) != kPictureEnding)
    return false;
  for (std::string_view rest = path.substr(1); ;) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    // For example, "/a/./b.jpg" and "/a//b.jpg" both stop here.
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    rest.remove_prefix(slash + 1);
  }
}

bool IsThumbnailPath(std::string_view path) {
  static const std::string suffix = platform::ToUtf8(kThumbnailSuffix);
  return path.ends_with(suffix);
}

std::string EntityTag(const platform::FileStamp& stamp) {
  // Inode 0x1a, size 0x200 and time 5 give "\"1a-200-5\"", quotes included, and a change to any of
  // the three changes the tag.
  char tag[80];
  std::snprintf(tag, sizeof tag, "\"%llx-%llx-%llx\"",
                static_cast<unsigned long long>(stamp.inode),
                static_cast<unsigned long long>(stamp.size),
                static_cast<unsigned long long>(stamp.modifiedNanoseconds));
  return tag;
}

bool MatchesEntityTag(std::string_view ifNoneMatch, std::string_view tag) {
  while (!ifNoneMatch.empty()) {
    const size_t comma = ifNoneMatch.find(',');
    std::string_view candidate = platform::TrimAsciiSpace(ifNoneMatch.substr(0, comma));
    ifNoneMatch.remove_prefix(comma == std::string_view::npos ? ifNoneMatch.size() : comma + 1);
    // A weak tag is compared by its value, as If-None-Match asks.
    if (candidate.starts_with("W/")) candidate.remove_prefix(2);
    if (candidate == "*" || candidate == tag) return true;
  }
  return false;
}
