// Starting other programs. Arguments always travel as a vector, never
// through a shell, so no file name can turn into a command.
#ifndef REELBOARD_PLATFORM_SHELL_H_
#define REELBOARD_PLATFORM_SHELL_H_

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens a file with the user's program for it; does not wait.
bool OpenWithDefaultProgram(const std::u16string& path);

// Shows the file selected in the file manager, or opens its folder when no
// file manager answers the request.
bool ShowInFileManager(const std::u16string& path);

// Whether `address` is a web page ("http:" or "https:", any letter case)
// that the user's browser should show.
bool IsWebAddress(std::string_view address);

// Opens a web address in the user's browser; does not wait. Anything but a
// web address is refused.
bool OpenAddressInBrowser(const std::string& address);

// Runs `argv` (argv[0] looked up on PATH), writes `input` to its standard
// input and closes it, and waits at most `limit` for it to end; a program
// still running then is killed. Its output is discarded. Returns its exit
// status, or -1 when it could not start or did not end in time.
int RunProgramWithInput(const std::vector<std::string>& argv,
                        std::string_view input,
                        std::chrono::milliseconds limit);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_SHELL_H_
