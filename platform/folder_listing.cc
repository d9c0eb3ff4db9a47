#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/text.h"

namespace platform {
namespace {

// File systems whose folders the kernel makes up: proc and sysfs, with
// their relatives that are mounted below /sys, /dev and /proc.
constexpr std::array<unsigned long, 18> kPseudoFileSystems = {
    PROC_SUPER_MAGIC,   SYSFS_MAGIC,         DEBUGFS_MAGIC,
    TRACEFS_MAGIC,      SECURITYFS_MAGIC,    SELINUX_MAGIC,
    SMACK_MAGIC,        PSTOREFS_MAGIC,      EFIVARFS_MAGIC,
    CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, BINFMTFS_MAGIC,
    DEVPTS_SUPER_MAGIC, NSFS_MAGIC,          BPF_FS_MAGIC,
    0x62656570,  // configfs
    0x19800202,  // mqueue
    0x65735543,  // fusectl
};

constexpr size_t kTypicalEntries = 32;
constexpr size_t kTypicalNameBytes = kTypicalEntries * 32;

// A whole file of the kernel's, whose status reports no size.
std::string ReadUnsizedFile(const char* path) {
  std::string bytes;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return bytes;
}

// devtmpfs reports itself as tmpfs; only the mount table tells them apart.
bool IsDeviceFileSystem(dev_t device) {
  const std::string wanted =
      std::to_string(major(device)) + ":" + std::to_string(minor(device));
  const std::string table = ReadUnsizedFile("/proc/self/mountinfo");
  std::string_view rest = table;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // "ID PARENT MAJOR:MINOR ROOT MOUNT OPTIONS [TAGS...] - TYPE SOURCE ..."
    const size_t second = line.find(' ', line.find(' ') + 1);
    if (second == std::string_view::npos ||
        line.substr(second + 1, wanted.size() + 1) != wanted + " ")
      continue;
    const size_t separator = line.find(" - ");
    if (separator != std::string_view::npos &&
        line.substr(separator + 3).starts_with("devtmpfs "))
      return true;
  }
  return false;
}

class PosixFolderListing : public FolderListing {
 public:
  PosixFolderListing(DIR* dir, FolderIdentity identity)
      : dir_(dir), identity_(identity) {}
  ~PosixFolderListing() override { closedir(dir_); }

  FolderIdentity identity() const override { return identity_; }

  bool OnPseudoFileSystem() override {
    struct statfs info;
    if (fstatfs(dirfd(dir_), &info) != 0) return false;
    const auto type = static_cast<unsigned long>(info.f_type);
    if (std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(), type) !=
        kPseudoFileSystems.end())
      return true;
    return (type == TMPFS_MAGIC || type == RAMFS_MAGIC) &&
           IsDeviceFileSystem(static_cast<dev_t>(identity_.device));
  }

  bool Next(FolderEntry& entry) override {
    // Read at the first entry: a folder the walk leaves alone (a link back
    // up, a kernel folder) is never read.
    if (!read_) {
      ReadEntries();
      read_ = true;
    }
    if (next_ == entries_.size()) {
      current_ = nullptr;
      return false;
    }
    current_ = &entries_[next_++];
    entry.name.assign(WideName(*current_));
    entry.isFolder = IsFolder(*current_);
    return true;
  }

  std::optional<std::string> ReadFile(std::u16string_view name) override {
    return ReadFileAt(dirfd(dir_), NativeFromPath(name));
  }

  int64_t SizeOfCurrent() override {
    struct stat info;
    if (current_ == nullptr ||
        fstatat(dirfd(dir_), NativeName(*current_), &info, 0) != 0)
      return 0;
    return static_cast<int64_t>(info.st_size);
  }

 private:
  // Where an entry's names lie in the name buffers.
  struct Entry {
    uint32_t nativeStart;  // NUL-terminated in natives_
    uint32_t wideStart;
    uint32_t wideLength;
    unsigned char type;  // d_type
  };

  // The whole folder is read before the first entry is given out, since
  // the order of the names is known only then. The names share two
  // buffers, so a folder costs a few allocations, not a few per entry.
  void ReadEntries() {
    // Room for a folder of a movie or two without growing.
    natives_.reserve(kTypicalNameBytes);
    wides_.reserve(kTypicalNameBytes);
    entries_.reserve(kTypicalEntries);
    while (const dirent* raw = readdir(dir_)) {
      const char* name = raw->d_name;
      if (name[0] == '.' &&
          (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
        continue;
      Entry entry;
      entry.nativeStart = static_cast<uint32_t>(natives_.size());
      natives_.append(name);
      natives_ += '\0';
      entry.wideStart = static_cast<uint32_t>(wides_.size());
      AppendPathFromNative(wides_, name);
      entry.wideLength = static_cast<uint32_t>(wides_.size()) - entry.wideStart;
      entry.type = raw->d_type;
      entries_.push_back(entry);
    }
    std::sort(entries_.begin(), entries_.end(),
              [this](const Entry& a, const Entry& b) {
                return ListsBefore(WideName(a), WideName(b));
              });
  }

  std::u16string_view WideName(const Entry& entry) const {
    return std::u16string_view(wides_).substr(entry.wideStart, entry.wideLength);
  }
  const char* NativeName(const Entry& entry) const {
    return natives_.c_str() + entry.nativeStart;
  }

  // The directory tells the kind of most entries; links and file systems
  // that do not say need a status call.
  bool IsFolder(const Entry& entry) const {
    if (entry.type == DT_DIR) return true;
    if (entry.type != DT_LNK && entry.type != DT_UNKNOWN) return false;
    struct stat info;
    return fstatat(dirfd(dir_), NativeName(entry), &info, 0) == 0 &&
           S_ISDIR(info.st_mode);
  }

  DIR* dir_;
  FolderIdentity identity_;
  std::string natives_;
  std::u16string wides_;
  std::vector<Entry> entries_;
  size_t next_ = 0;
  bool read_ = false;
  const Entry* current_ = nullptr;
};

}  // namespace

bool ListsBefore(std::u16string_view a, std::u16string_view b) {
  const size_t common = std::min(a.size(), b.size());
  // The names of one movie's files share long beginnings, which are passed
  // over four units at a time.
  size_t i = 0;
  for (; i + 4 <= common; i += 4) {
    uint64_t unitsA, unitsB;
    std::memcpy(&unitsA, a.data() + i, sizeof unitsA);
    std::memcpy(&unitsB, b.data() + i, sizeof unitsB);
    if (unitsA != unitsB) break;
  }
  int caseOrder = 0;  // how the first difference in letter case alone goes
  for (; i < common; ++i) {
    if (a[i] == b[i]) continue;
    const char16_t upperA = ToUpperUnit(a[i]);
    const char16_t upperB = ToUpperUnit(b[i]);
    if (upperA != upperB) return upperA < upperB;
    if (caseOrder == 0) caseOrder = a[i] < b[i] ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return caseOrder < 0;
}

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
