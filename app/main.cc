// reelboard: builds the poster wall of the video folders listed in the
// working folder's dirs.txt.

#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_view.h"
#include "app/command_line.h"
#include "library/library_run.h"
#include "library/movie_library.h"
#include "library/version.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/process.h"
#include "web/web_settings.h"

namespace {

constexpr int kUsageError = 2;

bool EnterWorkingFolder(const CommandLine& options) {
  const std::u16string folder =
      options.workingFolder ? platform::PathFromNative(*options.workingFolder)
                            : platform::DefaultWorkingFolder();
  if (!platform::CreateFolders(folder) || !platform::ChangeFolder(folder)) {
    std::fprintf(stderr, "reelboard: cannot use the working folder %s\n",
                 platform::NativeFromPath(folder).c_str());
    return false;
  }
  return true;
}

int RunOnce() {
  MovieLibrary library;
  library.hosts = WebHostsFromEnvironment();
  BatchView view(stderr, stdout, library.progress);
  library.view = &view;
  library.runThread.Start([&library] { RunLibrary(library, RunMode::kBatch); });
  library.runThread.Join();
  ShutDown(library);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedCommandLine parsed =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "reelboard: %s\n%s", parsed.error.c_str(),
                 UsageText().c_str());
    return kUsageError;
  }
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", kReelboardVersion);
    return 0;
  }
  platform::InitializeProcess();
  if (!EnterWorkingFolder(options)) return 1;
  return RunOnce();
}
