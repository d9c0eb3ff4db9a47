/*
 * Process set-up and lookups from the environment and the kernel: the locale and SIGPIPE, the
 * user's data folder, whether a display is named, a program beside this executable, and exec into
 * another program.
 */
#include "platform/process.h"

#include <limits.h>
#include <locale.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/path_encoding.h"

namespace platform {
namespace {

std::string HomeFolder() {
  // An empty HOME counts as unset, so the password entry is tried next, and "/tmp" is used when
  // neither gives a folder.
  if (const char* home = getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
    return entry->pw_dir;
  return "/tmp";
}

}  // namespace

void InitializeProcess() {
  setlocale(LC_ALL, "C.UTF-8");
  signal(SIGPIPE, SIG_IGN);
}

std::u16string UserDataFolder() {
  const char* dataHome = getenv("XDG_DATA_HOME");
  return PathFromNative((dataHome && *dataHome) ? std::string(dataHome)
                                                : HomeFolder() + "/.local/share");
}

std::u16string DefaultWorkingFolder() {
  return JoinPath(UserDataFolder(), u"reelboard");
}

bool DisplayNamed() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = getenv(variable); value && *value) return true;
  return false;
}

std::string ProgramBeside(std::string_view name) {
  std::string self(PATH_MAX, '\0');
  // readlink adds no terminating NUL, so the returned length sets the size. On failure the bare
  // name is returned.
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  if (length <= 0) return std::string(name);
  self.resize(length);
  // When there is no '/', rfind gives npos, and npos + 1 wraps to 0, leaving only the name.
  return self.substr(0, self.rfind('/') + 1) + std::string(name);
}

void ReplaceProcess(const std::string& program,
                    const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
}

}  // namespace platform
