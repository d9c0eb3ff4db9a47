// Process-wide set-up done once at start.
#ifndef REELBOARD_PLATFORM_PROCESS_H_
#define REELBOARD_PLATFORM_PROCESS_H_

#include <string>

namespace platform {

// Sets the C.UTF-8 locale for the C library's character rules and lets a
// write to a closed pipe or socket fail with an error instead of ending the
// process.
void InitializeProcess();

// $XDG_DATA_HOME/reelboard, else ~/.local/share/reelboard.
std::u16string DefaultWorkingFolder();

}  // namespace platform

#endif  // REELBOARD_PLATFORM_PROCESS_H_
