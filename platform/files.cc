/*
 * Wraps POSIX file calls for paths held as UTF-16 text, each converted with NativeFromPath at the
 * call. Reads go through OpenPlainFile, which admits only regular files. Whole files are written
 * by AtomicFileWriter: it writes a hidden temporary beside the target and renames it over the
 * target on Commit, so readers see the old file or the complete new one. File and folder stamps
 * (inode, size, modification time) let callers tell whether something changed since they last
 * looked, and FileReader reads ranges from a file it keeps open.
 */
#include "platform/files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/path_encoding.h"

namespace platform {
namespace {

// Closes its descriptor when it goes out of scope. Release gives the descriptor up without closing
// it. Close reports whether close succeeded and leaves the object invalid, so the destructor never
// closes twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Close(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void Release() { fd_ = -1; }
  bool Close() {
    if (fd_ < 0) return true;
    const bool ok = close(fd_) == 0;
    fd_ = -1;
    return ok;
  }

 private:
  int fd_;
};

int64_t Nanoseconds(const timespec& time) {
  // Seconds and nanoseconds become one count: tv_sec 2 and tv_nsec 500 give 2,000,000,500.
  return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Opens a plain file for reading, `info` its status; not blocking, so that
// a pipe or device carrying the name cannot stall the caller. An invalid
// descriptor for anything else.
int OpenPlainFile(int folderFd, const char* name, struct stat& info) {
  const int fd = openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  // The status comes from the opened descriptor, not the name, so the type checked is that of the
  // file actually read.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than offered, so the rest is offered again. An interrupted call
    // is retried; any other error returns false, possibly after part of the bytes were written.
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // With no slash the whole path comes back: "a/b.html" gives "b.html".
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A replaced file keeps its permissions; a new one gets the usual ones.
mode_t ModeFor(const std::string& target) {
  struct stat info;
  if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  // umask can only be read by setting it, so it is set and put back at once. The static keeps the
  // first call's value, and with the common mask 022 a new file gets 0644.
  static const mode_t mask = [] {
    const mode_t current = umask(022);
    umask(current);
    return current;
  }();
  return 0666 & ~mask;
}

// A hidden temporary file beside `target`; its .tmp ending lets the
// shutdown sweep remove leftovers in the working folder.
int CreateTemporaryBeside(const std::string& target, std::string& temporary) {
  // mkstemps fills the six X's, and its 4 is the length of ".tmp" after them. "/w/menu.html"
  // becomes "/w/.menu.html." plus six random characters plus ".tmp".
  temporary = NativeFolderOf(target) + "/." + NameOf(target) + ".XXXXXX.tmp";
  const int fd = mkstemps(temporary.data(), 4);
  // mkstemps creates the file readable by its owner only, so it gets the target's mode now and
  // keeps it through the rename.
  if (fd >= 0) fchmod(fd, ModeFor(target));
  return fd;
}

}  // namespace

std::optional<std::string> ReadFileAt(int folderFd, const std::string& name,
                                      size_t maxBytes) {
  struct stat info;
  FileDescriptor fd(OpenPlainFile(folderFd, name.c_str(), info));
  if (!fd.valid()) return std::nullopt;
  // The file is read up to the size it has now: a consistent length even
  // when someone appends meanwhile, and no extra call to find the end.
  std::string bytes(std::min<size_t>(info.st_size, maxBytes), '\0');
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    // A zero read means the file ended before its earlier size, for example when it shrank
    // meanwhile. The string is then cut to what arrived.
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}


bool PathExists(const std::u16string& path) {
  if (path.empty()) return false;
  struct stat info;
  return stat(NativeFromPath(path).c_str(), &info) == 0;
}

std::optional<std::string> ReadFileBytes(const std::u16string& path,
                                         size_t maxBytes) {
  if (path.empty()) return std::nullopt;
  return ReadFileAt(AT_FDCWD, NativeFromPath(path), maxBytes);
}

std::optional<int64_t> FileSize(const std::u16string& path) {
  struct stat info;
  // A folder gives nothing; any other kind of entry gives its st_size.
  if (path.empty() || stat(NativeFromPath(path).c_str(), &info) != 0 ||
      S_ISDIR(info.st_mode))
    return std::nullopt;
  return static_cast<int64_t>(info.st_size);
}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

bool AtomicFileWriter::Open(const std::u16string& path) {
  Abandon();
  if (path.empty()) return false;
  target_ = NativeFromPath(path);
  fd_ = CreateTemporaryBeside(target_, temporary_);
  failed_ = fd_ < 0;
  return !failed_;
}

bool AtomicFileWriter::Append(std::string_view bytes) {
  // Once a write fails, every later Append is refused, so Commit sees the failure.
  if (fd_ < 0 || failed_) return false;
  failed_ = !WriteAll(fd_, bytes);
  return !failed_;
}

bool AtomicFileWriter::Commit(Durability durability) {
  if (fd_ < 0) return false;
  bool ok = !failed_;
  // The data of a kSynced write is synced before the close and the rename. The close's result
  // counts even after a failure. Any failure removes the temporary instead of renaming it.
  if (ok && durability == Durability::kSynced) ok = fsync(fd_) == 0;
  ok = close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok) ok = rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) unlink(temporary_.c_str());
  temporary_.clear();
  return ok;
}

void AtomicFileWriter::Abandon() {
  // The destructor runs this too, so a writer dropped without Commit leaves no temporary behind.
  if (fd_ < 0) return;
  close(fd_);
  unlink(temporary_.c_str());
  fd_ = -1;
  temporary_.clear();
}

std::optional<FolderStamp> FolderStampOf(const std::u16string& folder) {
  struct stat info;
  if (stat(NativeFromPath(folder).c_str(), &info) != 0) return std::nullopt;
  // The inode sits beside the modification time, so a different folder under the same path shows
  // as a change when its inode differs.
  return FolderStamp{Nanoseconds(info.st_mtim), static_cast<uint64_t>(info.st_ino)};
}

namespace {

FileStamp StampOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
          static_cast<int64_t>(info.st_size), Nanoseconds(info.st_mtim)};
}

}  // namespace

std::optional<FileStamp> FileStampOf(const std::u16string& path) {
  struct stat info;
  if (stat(NativeFromPath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  return StampOf(info);
}

std::unique_ptr<FileReader> FileReader::Open(const std::u16string& path) {
  return OpenNative(NativeFromPath(path));
}

std::unique_ptr<FileReader> FileReader::OpenNative(const std::string& nativePath) {
  struct stat info;
  const int fd = OpenPlainFile(AT_FDCWD, nativePath.c_str(), info);
  if (fd < 0) return nullptr;
  return std::make_unique<FileReader>(fd, StampOf(info));
}

FileReader::~FileReader() { close(fd_); }

bool FileReader::AppendRange(std::string& out, uint64_t offset,
                             size_t length) const {
  // pread reads at the offset without moving a shared file position, which lets this method be
  // const. A short file leaves only what was read: with 10 bytes in out, a range of 100 with 40
  // left in the file ends with 50 bytes and false.
  const size_t start = out.size();
  out.resize(start + length);
  size_t filled = 0;
  while (filled < length) {
    const ssize_t got = pread(fd_, out.data() + start + filled, length - filled,
                              static_cast<off_t>(offset + filled));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  out.resize(start + filled);
  return filled == length;
}

std::optional<std::string> FileReader::RealNativePath() const {
  struct stat info;
  if (fstat(fd_, &info) != 0 || info.st_nlink == 0) return std::nullopt;
  const std::string link = "/proc/self/fd/" + std::to_string(fd_);
  std::string target(PATH_MAX, '\0');
  const ssize_t length = readlink(link.c_str(), target.data(), target.size());
  // A link as long as the buffer may have been cut short, and a target not starting with a slash
  // names no path; both give nothing.
  if (length <= 0 || static_cast<size_t>(length) >= target.size() || target[0] != '/')
    return std::nullopt;
  target.resize(static_cast<size_t>(length));
  return target;
}

int64_t NowNanoseconds() {
  timespec now{};
  // This is the wall clock, the same one file modification times use, so the two can be
  // subtracted.
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

bool WriteFileAtomically(const std::u16string& path, std::string_view bytes,
                         Durability durability) {
  AtomicFileWriter writer;
  // A failed Open or Append skips Commit, and the writer's destructor then removes the temporary.
  return writer.Open(path) && writer.Append(bytes) && writer.Commit(durability);
}

void DeleteFile(const std::u16string& path) {
  if (!path.empty()) unlink(NativeFromPath(path).c_str());
}

bool MoveFileOver(const std::u16string& from, const std::u16string& to) {
  const std::string nativeFrom = NativeFromPath(from);
  const std::string nativeTo = NativeFromPath(to);
  // The data reaches the disk before the name does, so a power cut cannot
  // leave an empty file under the new name. A temporary file's private mode
  // would stay with the file; it gets the mode the target needs instead.
  if (FileDescriptor fd(open(nativeFrom.c_str(), O_RDONLY | O_CLOEXEC)); fd.valid()) {
    fchmod(fd.get(), ModeFor(nativeTo));
    fsync(fd.get());
  }
  if (rename(nativeFrom.c_str(), nativeTo.c_str()) == 0) return true;
  // Only a rename across file systems (EXDEV) falls back to copying. The source is removed only
  // after the synced copy is in place.
  if (errno != EXDEV) return false;
  const std::optional<std::string> bytes = ReadFileAt(AT_FDCWD, nativeFrom);
  if (!bytes || !WriteFileAtomically(to, *bytes, Durability::kSynced)) return false;
  unlink(nativeFrom.c_str());
  return true;
}

std::optional<std::u16string> CreateUniqueFile(const std::u16string& folder,
                                               std::u16string_view prefix,
                                               std::u16string_view suffix) {
  std::string name = NativeFromPath(JoinPath(folder, prefix)) + "XXXXXX" +
                     NativeFromPath(suffix);
  // The suffix's length tells mkstemps where the X's end. The file is closed but left on disk, so
  // its name stays taken.
  const int fd = mkstemps(name.data(), static_cast<int>(NativeFromPath(suffix).size()));
  if (fd < 0) return std::nullopt;
  close(fd);
  return PathFromNative(name);
}

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Open(const std::u16string& path) {
  Close();
  if (path.empty()) return false;
  // O_TRUNC empties a file already there, and unlike AtomicFileWriter, the bytes go straight into
  // the target.
  fd_ = open(NativeFromPath(path).c_str(),
             O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

bool OutputFile::Write(std::string_view bytes) {
  return fd_ >= 0 && WriteAll(fd_, bytes);
}

void OutputFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool CreateSparseFile(const std::u16string& path, int64_t size) {
  const int fd = open(NativeFromPath(path).c_str(),
                      O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  // ftruncate sets the size without writing data. Both it and close must succeed.
  const bool sized = ftruncate(fd, size) == 0;
  return close(fd) == 0 && sized;
}

void DeleteFilesEndingIn(const std::u16string& folder,
                         std::u16string_view suffix) {
  const std::string nativeFolder = NativeFromPath(folder);
  const std::string nativeSuffix = NativeFromPath(suffix);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(nativeFolder.c_str()),
                                          closedir);
  if (!dir) return;
  // Names are gathered first and removed after the listing, so the deletions do not disturb
  // readdir. Symlinks and folders ending in the suffix are skipped.
  std::vector<std::string> doomed;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name.size() < nativeSuffix.size() ||
        name.substr(name.size() - nativeSuffix.size()) != nativeSuffix)
      continue;
    struct stat info;
    if (fstatat(dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) ==
            0 &&
        S_ISREG(info.st_mode))
      doomed.emplace_back(name);
  }
  for (const std::string& name : doomed)
    unlinkat(dirfd(dir.get()), name.c_str(), 0);
}

bool CreateFolders(const std::u16string& folder) {
  std::string native = NativeFromPath(folder);
  // Each prefix up to a slash is made in turn, starting past a leading slash: "/a/b" makes "/a"
  // and then "/a/b". EEXIST is accepted, so the final stat checks that the path really is a
  // folder.
  for (size_t slash = native.find('/', 1); ; slash = native.find('/', slash + 1)) {
    const std::string prefix = native.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
      return false;
    if (slash == std::string::npos) break;
  }
  struct stat info;
  return stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsWritableFolder(const std::u16string& folder) {
  return access(NativeFromPath(folder).c_str(), W_OK | X_OK) == 0;
}

std::u16string AbsolutePath(const std::u16string& path) {
  // An absolute path comes back unchanged, and an empty one becomes the current folder. Any path
  // comes back unchanged when the current folder cannot be found.
  if (!path.empty() && path.front() == kSeparator) return path;
  std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), free);
  if (!cwd) return path;
  return path.empty() ? PathFromNative(cwd.get())
                      : JoinPath(PathFromNative(cwd.get()), path);
}

std::optional<std::string> RealNativePath(const std::u16string& path) {
  std::unique_ptr<char, void (*)(void*)> real(
      realpath(NativeFromPath(path).c_str(), nullptr), free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

std::u16string UserRuntimeFolder() {
  // An unset or empty variable gives /run/user/ followed by the user id, such as /run/user/1000.
  if (const char* folder = getenv("XDG_RUNTIME_DIR"); folder && *folder)
    return PathFromNative(folder);
  return PathFromNative("/run/user/" + std::to_string(getuid()));
}

std::optional<std::u16string> EnvironmentValue(const char* name) {
  const char* value = getenv(name);
  // An unset variable gives nothing; a set but empty one gives an empty string.
  if (value == nullptr) return std::nullopt;
  return PathFromNative(value);
}

}  // namespace platform
