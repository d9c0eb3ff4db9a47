// What both of the program's entry points do before a run: read the command
// line, open and lock the working folder, make the demo when asked for. The
// window lives in a program of its own, reelboard-window, so that a run
// without one never loads the window's libraries; reelboard hands over to
// it when a window is wanted.
#ifndef REELBOARD_APP_PROGRAM_START_H_
#define REELBOARD_APP_PROGRAM_START_H_

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "collection/working_folder.h"
#include "platform/file_lock.h"

// Exit statuses.
inline constexpr int kRunFailed = 1;
inline constexpr int kUsageError = 2;
// Another run uses the working folder; nothing was read or written.
inline constexpr int kFolderBusy = 3;
// No window can be shown and no other way was asked for.
inline constexpr int kNoDisplay = 4;

inline constexpr char kBatchProgram[] = "reelboard";
inline constexpr char kWindowProgram[] = "reelboard-window";

struct ProgramStart {
  CommandLine options;
  std::vector<std::string> arguments;  // as given, for a hand-over
  std::optional<int> exitStatus;       // set when nothing is left to do
};

// Reads the command line and answers --help, --version and a line it does
// not understand itself, setting `exitStatus`.
ProgramStart ReadCommandLine(int argc, char** argv);

// Opens the working folder the options name (the demo's with --demo),
// creating it, takes its run lock into `lock` and makes the demo collection
// when asked for. On failure prints one line and returns the exit status.
struct PreparedFolder {
  std::optional<WorkingFolder> folder;
  int exitStatus = 0;  // when there is no folder
};
PreparedFolder PrepareWorkingFolder(const CommandLine& options,
                                    platform::FileLock& lock);

// Says that no window can be shown and what to do instead.
void ExplainNoDisplay();

// Continues in `program` (installed beside this one) with `arguments`;
// returns only when it cannot be started, with the exit status.
int HandOver(const char* program, const std::vector<std::string>& arguments);

#endif  // REELBOARD_APP_PROGRAM_START_H_
