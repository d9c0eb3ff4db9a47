// Files and folders. Paths are wide texts (see path_encoding.h). The
// program names its files by absolute paths; only a path the user typed may
// be relative, and AbsolutePath resolves it once.
#ifndef REELBOARD_PLATFORM_FILES_H_
#define REELBOARD_PLATFORM_FILES_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whether anything (file or folder) exists at `path`.
bool PathExists(const std::u16string& path);

// The whole file, or at most `maxBytes` of its start; nothing when it cannot
// be opened or read.
std::optional<std::string> ReadFileBytes(const std::u16string& path,
                                         size_t maxBytes = SIZE_MAX);
std::optional<int64_t> FileSize(const std::u16string& path);

// When a folder's list of names last changed, as far as the file system
// can tell: creating, removing or renaming an entry changes it.
struct FolderStamp {
  int64_t modifiedNanoseconds = 0;
  uint64_t inode = 0;
  bool operator==(const FolderStamp&) const = default;
};
std::optional<FolderStamp> FolderStampOf(const std::u16string& folder);

// Tells one version of a file from another: a file changed, replaced or
// renamed over since has another stamp.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> FileStampOf(const std::u16string& path);

// A file opened for reading anywhere in it. It stays readable as it was
// opened even when another file is renamed over its name.
class FileReader {
 public:
  // Nothing when it is no plain file or cannot be opened.
  static std::unique_ptr<FileReader> Open(const std::u16string& path);
  static std::unique_ptr<FileReader> OpenNative(const std::string& nativePath);
  // Takes over the open `fd`.
  FileReader(int fd, FileStamp stamp) : fd_(fd), stamp_(stamp) {}
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  const FileStamp& stamp() const { return stamp_; }

  // Appends `length` bytes from `offset` on; false when the file holds fewer.
  bool AppendRange(std::string& out, uint64_t offset, size_t length) const;
  // The whole file as it was when opened (its stamp's size).
  bool AppendAll(std::string& out) const {
    return AppendRange(out, 0, static_cast<size_t>(stamp().size));
  }

  // Where the opened file lies, every link resolved, as the kernel names
  // the open file itself: a check made on it holds for the bytes read,
  // whatever links change after the open. Nothing once it was deleted.
  std::optional<std::string> RealNativePath() const;

 private:
  int fd_;
  FileStamp stamp_;
};
int64_t NowNanoseconds();  // on the clock that stamps files

// ReadFileBytes for a native name relative to an open folder.
std::optional<std::string> ReadFileAt(int folderFd, const std::string& name,
                                      size_t maxBytes = SIZE_MAX);

enum class Durability { kPlain, kSynced };

// Writes `bytes` to a fresh temporary file beside `path` and renames it over
// `path`, so readers see either the old or the new content, never a part.
// kSynced also flushes the data to the disk before the rename.
bool WriteFileAtomically(const std::u16string& path, std::string_view bytes,
                         Durability durability = Durability::kPlain);

// The same for a file written piece by piece: the pieces go to a temporary
// file beside `path`, and Commit renames it into place. Destroyed without a
// commit, it leaves `path` as it was and removes the temporary file.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Open(const std::u16string& path);
  bool Append(std::string_view bytes);
  bool Commit(Durability durability = Durability::kPlain);

 private:
  void Abandon();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  bool failed_ = false;
};

// A missing file is no error.
void DeleteFile(const std::u16string& path);

// Moves `from` to `to`, replacing `to`, with its data flushed to the disk
// first; across file systems the content is copied atomically and `from`
// deleted. The file gets the mode of the file it replaces, or the one a new
// file gets under the umask, whatever mode `from` had.
bool MoveFileOver(const std::u16string& from, const std::u16string& to);

// Creates a new, empty, uniquely named file `folder`/`prefix`XXXXXX`suffix`
// and returns its path.
std::optional<std::u16string> CreateUniqueFile(const std::u16string& folder,
                                               std::u16string_view prefix,
                                               std::u16string_view suffix);

// A file written piece by piece, for downloads: created or emptied on Open,
// and what was written stays if the writer stops early.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Open(const std::u16string& path);
  bool isOpen() const { return fd_ >= 0; }
  bool Write(std::string_view bytes);
  void Close();

 private:
  int fd_ = -1;
};

// Makes `path` a file of `size` bytes that reads as zeros and takes next to
// no disk space; an existing file is cut or extended to that size.
bool CreateSparseFile(const std::u16string& path, int64_t size);

// Deletes every plain file in `folder` whose name ends in `suffix`.
void DeleteFilesEndingIn(const std::u16string& folder,
                         std::u16string_view suffix);

bool CreateFolders(const std::u16string& folder);

// Whether files can be created in `folder`.
bool IsWritableFolder(const std::u16string& folder);

// `path` resolved against the process's current directory when relative.
std::u16string AbsolutePath(const std::u16string& path);

// `path` absolute with every link resolved, as native bytes; nothing when
// it does not exist.
std::optional<std::string> RealNativePath(const std::u16string& path);

// The user's folder for runtime files ($XDG_RUNTIME_DIR, else
// /run/user/UID), where desktop services such as GVfs keep their mounts.
std::u16string UserRuntimeFolder();

// Value of an environment variable, or nothing when it is unset.
std::optional<std::u16string> EnvironmentValue(const char* name);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_FILES_H_
