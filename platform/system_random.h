// Random bytes from the system's source, for secrets such as access tokens
// (the pseudo-random values of random.h are for picking movies only).
#ifndef REELBOARD_PLATFORM_SYSTEM_RANDOM_H_
#define REELBOARD_PLATFORM_SYSTEM_RANDOM_H_

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// `count` bytes; nothing when the source fails.
std::optional<std::string> SystemRandomBytes(size_t count);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_SYSTEM_RANDOM_H_
