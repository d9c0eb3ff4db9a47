// The command line: reelboard [--dir DIR] [--demo] [--once | --serve
// [ADDR:]PORT [--open]] [--help] [--version]. One more option stays out of
// the usage text: --automation, which a test's browser driver passes to
// take over the window.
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
  bool once = false;        // a batch run, without a window
  bool demo = false;        // on the demo collection, built when missing
  bool automation = false;  // the window may be driven by a test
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
