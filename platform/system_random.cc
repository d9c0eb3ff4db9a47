/*
 * Fills a buffer from getrandom, which may return fewer bytes than asked, so it loops until the
 * buffer is full and retries on EINTR. A count of 0 gives an empty string.
 */
#include "platform/system_random.h"

#include <errno.h>
#include <sys/random.h>

namespace platform {

std::optional<std::string> SystemRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  size_t filled = 0;
  while (filled < count) {
    const ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    filled += static_cast<size_t>(got);
  }
  return bytes;
}

}  // namespace platform
