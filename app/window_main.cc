// reelboard-window: the program's window, which reelboard hands over to
// when a display is named. Kept apart so that runs without a window never
// load GTK and WebKit.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/program_start.h"
#include "desktop/reelboard_app.h"
#include "platform/file_lock.h"
#include "platform/process.h"

namespace {

// The demo on a display that does not answer: served to a browser instead,
// as on a machine without one.
std::vector<std::string> ServedArguments(std::vector<std::string> arguments) {
  arguments.insert(arguments.end(), {"--serve", "0"});
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  const ProgramStart start = ReadCommandLine(argc, argv);
  if (start.exitStatus) return *start.exitStatus;
  const CommandLine& options = start.options;
  // Runs without a window belong to reelboard.
  if (options.once || options.serve)
    return HandOver(kBatchProgram, start.arguments);
  platform::InitializeProcess();
  if (!CReelboardApp::OpenDisplay()) {
    if (options.demo)
      return HandOver(kBatchProgram, ServedArguments(start.arguments));
    ExplainNoDisplay();
    return kNoDisplay;
  }
  CReelboardApp app(options.automation);
  if (app.RaiseRunningWindow()) return 0;
  platform::FileLock lock;
  PreparedFolder prepared = PrepareWorkingFolder(options, lock);
  if (!prepared.folder) return prepared.exitStatus;
  return app.Run(std::move(*prepared.folder));
}
