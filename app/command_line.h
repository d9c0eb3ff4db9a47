// The command line: reelboard [--dir DIR] [--once | --serve [ADDR:]PORT
// [--open]] [--help] [--version]
// Without a window every run but a served one is a batch run, so --once is
// accepted and changes nothing yet.
#ifndef REELBOARD_APP_COMMAND_LINE_H_
#define REELBOARD_APP_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <vector>

#include "shell/listen_address.h"

struct CommandLine {
  std::optional<std::string> workingFolder;  // --dir, as given
  std::optional<ListenAddress> serve;        // --serve
  bool openBrowser = false;                  // --open
  bool help = false;
  bool version = false;
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // empty when the line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

#endif  // REELBOARD_APP_COMMAND_LINE_H_
