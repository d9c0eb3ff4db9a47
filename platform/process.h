// Process-wide set-up done once at start.
#ifndef REELBOARD_PLATFORM_PROCESS_H_
#define REELBOARD_PLATFORM_PROCESS_H_

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Sets the C.UTF-8 locale for the C library's character rules and lets a
// write to a closed pipe or socket fail with an error instead of ending the
// process.
void InitializeProcess();

// The user's folder for program data: $XDG_DATA_HOME, else ~/.local/share.
std::u16string UserDataFolder();

// UserDataFolder()/reelboard.
std::u16string DefaultWorkingFolder();

// Whether the session names a display for windows (DISPLAY or
// WAYLAND_DISPLAY); whether it answers is the window's to find out.
bool DisplayNamed();

// The path of the program `name` installed in the folder of this one.
std::string ProgramBeside(std::string_view name);

// Runs `program` in place of this process, with `arguments` after its name;
// the process keeps its id, environment and open standard streams. Returns
// only when the program cannot be started.
void ReplaceProcess(const std::string& program,
                    const std::vector<std::string>& arguments);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_PROCESS_H_
