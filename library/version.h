#ifndef REELBOARD_LIBRARY_VERSION_H_
#define REELBOARD_LIBRARY_VERSION_H_

// The program's version, as the update service and --version know it.
inline constexpr char kReelboardVersion[] = "1.06";

#endif  // REELBOARD_LIBRARY_VERSION_H_
