#include "platform/shell.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gio/gio.h>

#include <thread>

#include "platform/files.h"
#include "platform/path_encoding.h"

extern char** environ;

namespace platform {
namespace {

std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  for (const std::string& argument : argv)
    pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Starts `argv` with its standard streams on /dev/null except, when given,
// standard input on `inputFd`. Returns the child's pid or -1.
pid_t Spawn(const std::vector<std::string>& argv, int inputFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (inputFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null",
                                     O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A new session keeps the program alive and out of our terminal when we
  // end first.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  std::vector<char*> pointers = ArgumentPointers(argv);
  pid_t pid = -1;
  if (posix_spawnp(&pid, pointers[0], &actions, &attributes, pointers.data(),
                   environ) != 0)
    pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Starts a program that outlives the call; a thread collects its exit so it
// leaves no zombie behind.
bool StartDetached(const std::vector<std::string>& argv) {
  const pid_t pid = Spawn(argv, -1);
  if (pid < 0) return false;
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool AskFileManagerToShow(const std::string& nativePath) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(GDBusConnection) bus =
      g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) return false;
  g_autofree char* uri = g_filename_to_uri(nativePath.c_str(), nullptr, nullptr);
  if (uri == nullptr) return false;
  const char* uris[] = {uri, nullptr};
  g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
      "org.freedesktop.FileManager1", "ShowItems",
      g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000,
      nullptr, &error);
  return reply != nullptr;
}

// The path made absolute, so that no file name can pass for an option of
// the program it is handed to; "" when it cannot be.
std::string AbsoluteNativePath(const std::u16string& path) {
  std::string native = NativeFromPath(AbsolutePath(path));
  return native.starts_with('/') ? native : std::string();
}

}  // namespace

bool OpenWithDefaultProgram(const std::u16string& path) {
  const std::string native = AbsoluteNativePath(path);
  return !native.empty() && StartDetached({"xdg-open", native});
}

bool ShowInFileManager(const std::u16string& path) {
  const std::string native = AbsoluteNativePath(path);
  if (native.empty()) return false;
  if (AskFileManagerToShow(native)) return true;
  return StartDetached({"xdg-open", NativeFolderOf(native)});
}

bool IsWebAddress(std::string_view address) {
  g_autofree char* scheme = g_uri_parse_scheme(std::string(address).c_str());
  if (scheme == nullptr) return false;
  return g_ascii_strcasecmp(scheme, "http") == 0 ||
         g_ascii_strcasecmp(scheme, "https") == 0;
}

bool OpenAddressInBrowser(const std::string& address) {
  // Only an address, never an option of the opener.
  if (!IsWebAddress(address)) return false;
  return StartDetached({"xdg-open", address});
}

int RunProgramWithInput(const std::vector<std::string>& argv,
                        std::string_view input,
                        std::chrono::milliseconds limit) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  const pid_t pid = Spawn(argv, pipeFds[0]);
  close(pipeFds[0]);
  if (pid < 0) {
    close(pipeFds[1]);
    return -1;
  }
  // The input is a few short lines and fits the pipe's buffer, so writing
  // it before waiting cannot block on a child that does not read; a child
  // that ended early makes the write fail (SIGPIPE is ignored at start).
  const ssize_t ignored = write(pipeFds[1], input.data(), input.size());
  (void)ignored;
  close(pipeFds[1]);

  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (true) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace platform
