// Drives the view through a test host for the browser test of the pages:
// walks the folders of WORKING_FOLDER/dirs.txt, writes the wall, becomes
// ready, then carries out the page commands it reads, one a line, and says
// what the view did. Nothing goes to the web.
//
// usage: page_driver WORKING_FOLDER
//
// In: "NUMBER HEX", HEX being the command's text as UTF-16 code units of
// four hexadecimal digits each, so that any text, lone surrogates
// included, arrives exactly.
// Out: "ready PATH" once at the start; then per command "navigate PATH" for
// a page shown, "open HEX" and "show HEX" for a file handed to the desktop
// (its native path's bytes in hexadecimal), "status TEXT", and last
// "done 1" or "done 0" with the command's result.

#include <cstdio>
#include <iostream>
#include <string>

#include "library/library_run.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/process.h"
#include "platform/text.h"
#include "tests/test_browser_host.h"
#include "view/page_command.h"
#include "view/reelboard_view.h"

namespace {

using testing_support::TestBrowserHost;

std::string BytesAsHex(const std::string& bytes) {
  std::string hex;
  char digits[3];
  for (const unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    hex += digits;
  }
  return hex;
}

std::string OneLine(std::u16string text) {
  for (char16_t& unit : text)
    if (unit == u'\n' || unit == u'\r') unit = u' ';
  return platform::ToUtf8(text);
}

// Prints what the view asked of the window since the last call.
void ReportVisits(TestBrowserHost& host, const char* word) {
  for (const std::u16string& address : host.NewAddresses())
    std::cout << word << ' ' << platform::NativeFromPath(address) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: page_driver WORKING_FOLDER\n";
    return 2;
  }
  platform::InitializeProcess();
  TestBrowserHost host;
  const std::u16string workingFolder = platform::AbsolutePath(platform::PathFromNative(argv[1]));
  ReelboardView view(host, WorkingFolder(workingFolder));
  MovieLibrary& library = view.library();
  library.hosts = {u"127.0.0.1:9", u"127.0.0.1:9", u""};
  library.defaultFolders.clear();
  const auto report = [](const char* word) {
    return [word](const std::u16string& path) {
      std::cout << word << ' ' << BytesAsHex(platform::NativeFromPath(path)) << '\n';
      return true;
    };
  };
  view.openFile = report("open");
  view.showInFileManager = report("show");

  // The run's local phase, on this thread: the network phase is not needed.
  RunLocalPhase(library);
  host.RunPostedWork();
  ReportVisits(host, "ready");
  std::cout << std::flush;

  size_t statusesShown = host.statuses().size();
  std::string line;
  while (std::getline(std::cin, line)) {
    std::optional<PageCommand> command = ParseCommandMessage(line, ' ');
    const bool result = command && view.ExtCommand(command->number, std::move(command->text));
    host.RunPostedWork();
    ReportVisits(host, "navigate");
    const std::vector<std::u16string> statuses = host.statuses();
    for (; statusesShown < statuses.size(); ++statusesShown)
      std::cout << "status " << OneLine(statuses[statusesShown]) << '\n';
    std::cout << "done " << result << '\n' << std::flush;
  }
  view.ShutDown();
  return 0;
}
