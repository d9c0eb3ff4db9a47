/*
 * Spawns a program with its standard output sent to a file, waits for it, and reports whether it
 * exited with status 0 along with the peak resident memory wait4 gives for that child.
 */
#include "bench/reference_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ProgramRun RunProgramMeasured(const std::vector<std::string>& argv, bool quiet,
                              const std::string& output) {
  // posix_spawnp takes a null-terminated array of char*; the strings are not written, and `argv`
  // must stay alive until the spawn returns.
  std::vector<char*> pointers;
  for (const std::string& argument : argv)
    pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (quiet)
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                     O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, pointers[0], &actions, nullptr,
                                  pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  // ru_maxrss counts kilobytes on Linux, so 2048 becomes 2,097,152 bytes.
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0,
          static_cast<int64_t>(usage.ru_maxrss) * 1024};
}
