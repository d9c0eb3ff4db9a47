/*
 * The lock is an open descriptor with an exclusive, non-waiting flock on it, and the destructor's
 * close releases it. Take on a lock already held reports kTaken without opening again.
 */
#include "platform/file_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/path_encoding.h"

namespace platform {

FileLock::~FileLock() {
  if (fd_ >= 0) close(fd_);
}

FileLock::Outcome FileLock::Take(const std::u16string& path) {
  if (fd_ >= 0) return Outcome::kTaken;
  const int fd = open(NativeFromPath(path).c_str(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return Outcome::kFailed;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return held ? Outcome::kHeldElsewhere : Outcome::kFailed;
  }
  fd_ = fd;
  return Outcome::kTaken;
}

}  // namespace platform
