// reelboard: builds the poster wall of the video folders listed in the
// working folder's dirs.txt and shows it in a window (handing over to
// reelboard-window), in a browser tab (--serve), or does the whole job
// without either (--once).

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "app/batch_view.h"
#include "app/program_start.h"
#include "catalog/folder_list.h"
#include "collection/working_folder.h"
#include "library/library_run.h"
#include "library/movie_library.h"
#include "pages/wall_page.h"
#include "platform/file_lock.h"
#include "platform/heap_pages.h"
#include "platform/path_encoding.h"
#include "platform/process.h"
#include "shell/web_shell.h"
#include "web/web_settings.h"

namespace {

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
  if (platform::DisplayNamed()) return Host::kWindow;
  // A newcomer trying the demo on a machine without a desktop still sees
  // the wall, in a browser on the same machine.
  if (options.demo) return Host::kWebShell;
  return Host::kNone;
}

// Where the web shell listens: as asked, else a free loopback port.
WebShellOptions WebShellOptionsOf(const CommandLine& options) {
  return {options.serve.value_or(ListenAddress{}), options.openBrowser};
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
  platform::PreferLargeHeapPages();
  auto library = std::make_unique<MovieLibrary>(std::move(folder));
  library->hosts = WebHostsFromEnvironment();
  BatchView view(stderr, stdout, library->progress);
  library->view = &view;
  // Nothing else needs the main thread: the run goes there, and its
  // allocations grow the main heap in large steps.
  const RunResult result = RunLibrary(*library, RunMode::kBatch);
  ShutDown(*library);
  library->view = nullptr;
  view.Finish();
  if (!result.ok()) ReportFailure(result, library->collection.workingFolder);
  // The process ends next and its memory goes back whole: freeing a large
  // collection record by record would only add to the run's time.
  static_cast<void>(library.release());
  return result.ok() ? 0 : kRunFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const ProgramStart start = ReadCommandLine(argc, argv);
  if (start.exitStatus) return *start.exitStatus;
  const CommandLine& options = start.options;
  const Host host = ChooseHost(options);
  if (host == Host::kWindow) return HandOver(kWindowProgram, start.arguments);
  if (host == Host::kNone) {
    ExplainNoDisplay();
    return kNoDisplay;
  }
  platform::InitializeProcess();
  platform::FileLock lock;
  PreparedFolder prepared = PrepareWorkingFolder(options, lock);
  if (!prepared.folder) return prepared.exitStatus;
  if (host == Host::kWebShell)
    return RunWebShell(std::move(*prepared.folder), WebShellOptionsOf(options));
  return RunOnce(std::move(*prepared.folder));
}
