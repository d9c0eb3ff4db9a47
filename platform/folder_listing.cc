#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/path_encoding.h"

namespace platform {
namespace {

class PosixFolderListing : public FolderListing {
 public:
  PosixFolderListing(DIR* dir, FolderIdentity identity)
      : dir_(dir), identity_(identity) {}
  ~PosixFolderListing() override { closedir(dir_); }

  FolderIdentity identity() const override { return identity_; }

  bool Next(FolderEntry& entry) override {
    while (const dirent* raw = readdir(dir_)) {
      const char* name = raw->d_name;
      if (name[0] == '.' &&
          (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
        continue;
      entry.name.clear();
      AppendPathFromNative(entry.name, name);
      struct stat info;
      if (fstatat(dirfd(dir_), name, &info, 0) != 0) {
        entry.isFolder = false;
        entry.size = 0;
        return true;
      }
      entry.isFolder = S_ISDIR(info.st_mode);
      entry.size = entry.isFolder ? 0 : static_cast<int64_t>(info.st_size);
      entry.identity = {static_cast<uint64_t>(info.st_dev),
                        static_cast<uint64_t>(info.st_ino)};
      return true;
    }
    return false;
  }

 private:
  DIR* dir_;
  FolderIdentity identity_;
};

}  // namespace

std::unique_ptr<FolderListing> FolderListing::Open(
    const std::u16string& folder) {
  const int fd = open(NativeFromPath(folder).c_str(),
                      O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  DIR* dir = fstat(fd, &info) == 0 ? fdopendir(fd) : nullptr;
  if (dir == nullptr) {
    close(fd);
    return nullptr;
  }
  return std::make_unique<PosixFolderListing>(
      dir, FolderIdentity{static_cast<uint64_t>(info.st_dev),
                          static_cast<uint64_t>(info.st_ino)});
}

}  // namespace platform
