#include "platform/process.h"

#include <locale.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/path_encoding.h"

namespace platform {
namespace {

std::string HomeFolder() {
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

}  // namespace platform
