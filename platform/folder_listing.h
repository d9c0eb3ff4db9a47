// Listing one folder: every entry once, without "." and "..", telling
// folders from files. Entries come in name order as a disk of the original
// platform lists them (see ListsBefore), so a collection reads the same on
// every start and after a copy. A file's size costs a status call, so it is
// read only when asked for.
#ifndef REELBOARD_PLATFORM_FOLDER_LISTING_H_
#define REELBOARD_PLATFORM_FOLDER_LISTING_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whether name `a` is listed before name `b`: names compared by their
// upper-cased UTF-16 code units, without any locale's collation. Names
// that differ only in letter case, which such a disk cannot hold side by
// side, keep a fixed order by their own units.
bool ListsBefore(std::u16string_view a, std::u16string_view b);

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
};

class FolderListing {
 public:
  // Nothing when the folder does not exist or cannot be read.
  static std::unique_ptr<FolderListing> Open(const std::u16string& folder);
  virtual ~FolderListing() = default;

  virtual FolderIdentity identity() const = 0;

  // Whether the folder belongs to one of the kernel's own file systems
  // (proc, sysfs, devtmpfs, cgroup, debugfs and the like), which describe
  // the running system instead of holding files, and some of which lead
  // back to the whole disk without end. Costs a status call.
  virtual bool OnPseudoFileSystem() = 0;

  // Fills `entry` with the next entry; false at the end. Links are
  // followed, so a link to a folder is a folder and a dangling link a file.
  virtual bool Next(FolderEntry& entry) = 0;

  // The size of the file last returned by Next; 0 when it cannot be read.
  virtual int64_t SizeOfCurrent() = 0;

  // The bytes of a plain file in this folder, found by name without
  // resolving the folder's path again; nothing when it cannot be read.
  virtual std::optional<std::string> ReadFile(std::u16string_view name) = 0;
};

}  // namespace platform

#endif  // REELBOARD_PLATFORM_FOLDER_LISTING_H_
