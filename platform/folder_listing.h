// Listing one folder: every entry once, without "." and "..", with its kind
// and size read from the directory without opening the entry.
#ifndef REELBOARD_PLATFORM_FOLDER_LISTING_H_
#define REELBOARD_PLATFORM_FOLDER_LISTING_H_

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Identifies a folder on this machine however it was reached (through links
// or bind mounts), so a walk can tell that it has been there.
struct FolderIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

struct FolderEntry {
  std::u16string name;
  bool isFolder = false;
  int64_t size = 0;         // files only
  FolderIdentity identity;  // folders only
};

class FolderListing {
 public:
  // Nothing when the folder does not exist or cannot be read.
  static std::unique_ptr<FolderListing> Open(const std::u16string& folder);
  virtual ~FolderListing() = default;

  virtual FolderIdentity identity() const = 0;

  // Fills `entry` with the next entry; false at the end. Links are followed,
  // so a link to a folder is a folder; a dangling link is a file of size 0.
  virtual bool Next(FolderEntry& entry) = 0;
};

}  // namespace platform

#endif  // REELBOARD_PLATFORM_FOLDER_LISTING_H_
