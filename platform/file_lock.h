// An exclusive lock that one process at a time can hold on a file: taken
// with flock(2), it ends when the holder closes it or ends, even by a crash,
// so no stale lock is ever left behind.
#ifndef REELBOARD_PLATFORM_FILE_LOCK_H_
#define REELBOARD_PLATFORM_FILE_LOCK_H_

#include <string>

namespace platform {

class FileLock {
 public:
  enum class Outcome {
    kTaken,
    kHeldElsewhere,  // another process holds it
    kFailed,         // the file cannot be opened or locked
  };

  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on `path`, creating the file when missing; never waits.
  // Programs this process starts do not inherit it.
  Outcome Take(const std::u16string& path);

 private:
  int fd_ = -1;
};

}  // namespace platform

#endif  // REELBOARD_PLATFORM_FILE_LOCK_H_
