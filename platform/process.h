// Process-wide set-up done once at start.
#ifndef REELBOARD_PLATFORM_PROCESS_H_
#define REELBOARD_PLATFORM_PROCESS_H_

#include <string>

namespace platform {

// Sets the C.UTF-8 locale for the C library's character rules and lets a
// write to a closed pipe or socket fail with an error instead of ending the
// process.
void InitializeProcess();

// The user's folder for program data: $XDG_DATA_HOME, else ~/.local/share.
std::u16string UserDataFolder();

// UserDataFolder()/reelboard.
std::u16string DefaultWorkingFolder();

}  // namespace platform

#endif  // REELBOARD_PLATFORM_PROCESS_H_
