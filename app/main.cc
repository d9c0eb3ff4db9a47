// reelboard: builds the poster wall of the video folders listed in the
// working folder's dirs.txt and shows it in a window, in a browser tab
// (--serve), or does the whole job without either (--once).

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_view.h"
#include "app/command_line.h"
#include "app/demo_collection.h"
#include "catalog/folder_list.h"
#include "collection/working_folder.h"
#include "desktop/reelboard_app.h"
#include "library/library_run.h"
#include "library/movie_library.h"
#include "library/version.h"
#include "pages/wall_page.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/process.h"
#include "shell/web_shell.h"
#include "web/web_settings.h"

namespace {

constexpr int kUsageError = 2;

constexpr int kRunFailed = 1;

// Another run uses the working folder; nothing was read or written.
constexpr int kFolderBusy = 3;

// No window can be shown and no other way was asked for.
constexpr int kNoDisplay = 4;

// What shows the run.
enum class Host {
  kBatch,     // standard error, then exit
  kWindow,    // the desktop window
  kWebShell,  // a browser tab
  kNone,      // nothing this machine offers
};

Host ChooseHost(const CommandLine& options) {
  if (options.once) return Host::kBatch;
  if (options.serve) return Host::kWebShell;
  if (CReelboardApp::OpenDisplay()) return Host::kWindow;
  // A newcomer trying the demo on a machine without a desktop still sees
  // the wall, in a browser on the same machine.
  if (options.demo) return Host::kWebShell;
  return Host::kNone;
}

// Where the web shell listens: as asked, else a free loopback port.
WebShellOptions WebShellOptionsOf(const CommandLine& options) {
  return {options.serve.value_or(ListenAddress{}), options.openBrowser};
}

void ExplainNoDisplay() {
  std::fputs(
      "reelboard: no display to open the window on. Run it on the desktop "
      "(or set DISPLAY),\nuse --once to build the wall without a window, or "
      "--serve to show it in a browser.\n",
      stderr);
}

// Held in the working folder while a run uses it: two runs there would
// take each other's scratch files for their own.
constexpr char16_t kRunLockName[] = u".reelboard.lock";

// The working folder named on the command line, or the default, created
// when missing; nothing when files cannot be written there.
std::optional<WorkingFolder> OpenWorkingFolder(const CommandLine& options) {
  const std::u16string folder = platform::AbsolutePath(
      options.workingFolder ? platform::PathFromNative(*options.workingFolder)
      : options.demo        ? DefaultDemoFolder()
                            : platform::DefaultWorkingFolder());
  if (!platform::CreateFolders(folder) || !platform::IsWritableFolder(folder)) {
    std::fprintf(stderr, "reelboard: cannot write in the working folder %s\n",
                 platform::NativeFromPath(folder).c_str());
    return std::nullopt;
  }
  return WorkingFolder(folder);
}

void ReportFailure(const RunResult& result, const WorkingFolder& folder) {
  const auto report = [](const char* what, const std::u16string& path) {
    std::fprintf(stderr, "reelboard: cannot write %s %s\n", what,
                 platform::NativeFromPath(path).c_str());
  };
  if (!result.folderListWritten)
    report("the folder list", folder.File(kFolderListName));
  if (!result.wallWritten) report("the wall page", folder.File(kWallPageName));
}

int RunOnce(WorkingFolder folder) {
  MovieLibrary library(std::move(folder));
  library.hosts = WebHostsFromEnvironment();
  BatchView view(stderr, stdout, library.progress);
  library.view = &view;
  // Nothing else needs the main thread: the run goes there, and its
  // allocations grow the main heap in large steps.
  const RunResult result = RunLibrary(library, RunMode::kBatch);
  ShutDown(library);
  library.view = nullptr;
  view.Finish();
  if (result.ok()) return 0;
  ReportFailure(result, library.collection.workingFolder);
  return kRunFailed;
}

bool PrepareDemo(const WorkingFolder& folder) {
  const std::string where = platform::NativeFromPath(folder.path());
  switch (PrepareDemoCollection(folder)) {
    case DemoOutcome::kBuilt:
      std::fprintf(stderr, "reelboard: demo collection made in %s\n", where.c_str());
      return true;
    case DemoOutcome::kExisting:
      return true;
    case DemoOutcome::kFailed:
      std::fprintf(stderr, "reelboard: cannot make the demo collection in %s\n",
                   where.c_str());
      return false;
  }
  return false;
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
  const Host host = ChooseHost(options);
  if (host == Host::kNone) {
    ExplainNoDisplay();
    return kNoDisplay;
  }
  std::optional<CReelboardApp> app;
  if (host == Host::kWindow) {
    app.emplace(options.automation);
    if (app->RaiseRunningWindow()) return 0;
  }
  std::optional<WorkingFolder> folder = OpenWorkingFolder(options);
  if (!folder) return kRunFailed;
  platform::FileLock lock;
  switch (lock.Take(folder->File(kRunLockName))) {
    case platform::FileLock::Outcome::kTaken:
      break;
    case platform::FileLock::Outcome::kHeldElsewhere:
      std::fprintf(stderr,
                   "reelboard: another run is using the working folder %s\n",
                   platform::NativeFromPath(folder->path()).c_str());
      return kFolderBusy;
    case platform::FileLock::Outcome::kFailed:
      std::fprintf(stderr, "reelboard: cannot lock the working folder %s\n",
                   platform::NativeFromPath(folder->path()).c_str());
      return kRunFailed;
  }
  if (options.demo && !PrepareDemo(*folder)) return kRunFailed;
  if (host == Host::kWindow) return app->Run(std::move(*folder));
  if (host == Host::kWebShell)
    return RunWebShell(std::move(*folder), WebShellOptionsOf(options));
  return RunOnce(std::move(*folder));
}
