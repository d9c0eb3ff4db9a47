#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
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
      current_ = raw;
      entry.name.clear();
      AppendPathFromNative(entry.name, name);
      entry.isFolder = IsFolder(raw);
      return true;
    }
    current_ = nullptr;
    return false;
  }

  std::optional<std::string> ReadFile(std::u16string_view name) override {
    return ReadFileAt(dirfd(dir_), NativeFromPath(name));
  }

  int64_t SizeOfCurrent() override {
    struct stat info;
    if (current_ == nullptr || fstatat(dirfd(dir_), current_->d_name, &info, 0) != 0)
      return 0;
    return static_cast<int64_t>(info.st_size);
  }

 private:
  // The directory tells the kind of most entries; links and file systems
  // that do not say need a status call.
  bool IsFolder(const dirent* raw) const {
    if (raw->d_type == DT_DIR) return true;
    if (raw->d_type != DT_LNK && raw->d_type != DT_UNKNOWN) return false;
    struct stat info;
    return fstatat(dirfd(dir_), raw->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
  }

  DIR* dir_;
  FolderIdentity identity_;
  const dirent* current_ = nullptr;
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
