/*
 * Prepares a run in a fixed order: the command line is parsed, and --help, --version or an error
 * end the program with an exit status; then the working folder is chosen, created and checked for
 * writing, its run lock is taken, and only then is the demo built, so two runs never build into
 * one folder at once. Each failure prints one line to standard error and returns an exit status
 * from program_start.h.
 */
#include "app/program_start.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/demo_collection.h"
#include "library/version.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/process.h"

namespace {

// Held in the working folder while a run uses it: two runs there would
// take each other's scratch files for their own.
constexpr char16_t kRunLockName[] = u".reelboard.lock";

// The working folder named on the command line, or the default, created
// when missing; nothing when files cannot be written there.
std::optional<WorkingFolder> OpenWorkingFolder(const CommandLine& options) {
  // --dir comes first, then the demo's default with --demo, then the general default; the result
  // is made absolute.
  const std::u16string folder = platform::AbsolutePath(
      options.workingFolder ? platform::PathFromNative(*options.workingFolder)
      : options.demo        ? DefaultDemoFolder()
                            : platform::DefaultWorkingFolder());
  // Creating comes first so that a missing folder is not reported as unwritable.
  if (!platform::CreateFolders(folder) || !platform::IsWritableFolder(folder)) {
    std::fprintf(stderr, "reelboard: cannot write in the working folder %s\n",
                 platform::NativeFromPath(folder).c_str());
    return std::nullopt;
  }
  return WorkingFolder(folder);
}

int TakeRunLock(const WorkingFolder& folder, platform::FileLock& lock) {
  switch (lock.Take(folder.File(kRunLockName))) {
    case platform::FileLock::Outcome::kTaken:
      return 0;
    case platform::FileLock::Outcome::kHeldElsewhere:
      std::fprintf(stderr,
                   "reelboard: another run is using the working folder %s\n",
                   platform::NativeFromPath(folder.path()).c_str());
      return kFolderBusy;
    // kFailed falls through to the message below and gives kRunFailed rather than kFolderBusy.
    case platform::FileLock::Outcome::kFailed:
      break;
  }
  std::fprintf(stderr, "reelboard: cannot lock the working folder %s\n",
               platform::NativeFromPath(folder.path()).c_str());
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
      break;
  }
  std::fprintf(stderr, "reelboard: cannot make the demo collection in %s\n",
               where.c_str());
  return false;
}

}  // namespace

ProgramStart ReadCommandLine(int argc, char** argv) {
  ProgramStart start;
  // argv[0] is dropped; the rest is kept as given so HandOver can pass the same arguments on.
  start.arguments.assign(argv + 1, argv + argc);
  ParsedCommandLine parsed = ParseCommandLine(start.arguments);
  start.options = std::move(parsed.options);
  // An error wins over --help, and --help over --version; otherwise exitStatus stays empty and the
  // run goes on. E.g. "--version --bogus" prints the error and usage and exits with kUsageError.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "reelboard: %s\n%s", parsed.error.c_str(),
                 UsageText().c_str());
    start.exitStatus = kUsageError;
  } else if (start.options.help) {
    std::fputs(UsageText().c_str(), stdout);
    start.exitStatus = 0;
  } else if (start.options.version) {
    std::printf("%s\n", kReelboardVersion);
    start.exitStatus = 0;
  }
  return start;
}

PreparedFolder PrepareWorkingFolder(const CommandLine& options,
                                    platform::FileLock& lock) {
  PreparedFolder prepared;
  std::optional<WorkingFolder> folder = OpenWorkingFolder(options);
  if (!folder) {
    prepared.exitStatus = kRunFailed;
    return prepared;
  }
  // The lock lands in the caller's object, so it stays held as long as the caller keeps that
  // object.
  if (const int status = TakeRunLock(*folder, lock); status != 0) {
    prepared.exitStatus = status;
    return prepared;
  }
  if (options.demo && !PrepareDemo(*folder)) {
    prepared.exitStatus = kRunFailed;
    return prepared;
  }
  prepared.folder = std::move(folder);
  return prepared;
}

void ExplainNoDisplay() {
  std::fputs(
      "reelboard: no display to open the window on. Run it on the desktop "
      "(or set DISPLAY),\nuse --once to build the wall without a window, or "
      "--serve to show it in a browser.\n",
      stderr);
}

int HandOver(const char* program, const std::vector<std::string>& arguments) {
  const std::string path = platform::ProgramBeside(program);
  // ReplaceProcess comes back only on failure, so errno still names its cause here.
  platform::ReplaceProcess(path, arguments);
  std::fprintf(stderr, "reelboard: cannot start %s: %s\n", path.c_str(),
               std::strerror(errno));
  return kRunFailed;
}
