#include "app/command_line.h"

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  CommandLine& options = parsed.options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--once") {
      options.once = true;
    } else if (argument == "--demo") {
      options.demo = true;
    } else if (argument == "--automation") {
      options.automation = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--dir" || argument.starts_with("--dir=")) {
      std::string value;
      if (argument == "--dir") {
        if (i + 1 == arguments.size()) {
          parsed.error = "--dir needs a folder";
          return parsed;
        }
        value = arguments[++i];
      } else {
        value = argument.substr(6);
      }
      if (value.empty()) {
        parsed.error = "--dir needs a folder";
        return parsed;
      }
      options.workingFolder = value;
    } else {
      parsed.error = "unknown option: " + argument;
      return parsed;
    }
  }
  return parsed;
}

std::string UsageText() {
  return "usage: reelboard [--dir DIR] [--once] [--demo] [--help] [--version]\n"
         "\n"
         "Turns the video folders listed in DIR/dirs.txt into a wall of movie\n"
         "posters, DIR/menu.html, and shows it in a window.\n"
         "\n"
         "  --dir DIR   working folder holding dirs.txt and the pages\n"
         "              (default: $XDG_DATA_HOME/reelboard, else\n"
         "              ~/.local/share/reelboard; created when missing)\n"
         "  --once      do the whole job without a window: the collection, the\n"
         "              wall, the movies' information and posters, the update\n"
         "              notice; then exit\n"
         "  --demo      work on a small demo collection, made on first use in\n"
         "              DIR (default: $XDG_DATA_HOME/reelboard-demo, else\n"
         "              ~/.local/share/reelboard-demo)\n"
         "  --help      show this text\n"
         "  --version   show the version\n";
}
