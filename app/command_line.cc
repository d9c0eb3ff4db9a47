/*
 * Turns the arguments after the program name into CommandLine options, stopping at the first one
 * it cannot take and returning the options read so far with an error text. Flags may repeat, and a
 * repeated --dir or --serve keeps the last value. Only after the whole loop are two combinations
 * refused: --once with --serve, and --open without --serve.
 */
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
    } else if (argument == "--open") {
      options.openBrowser = true;
    } else if (argument == "--serve") {
      // The bounds check comes first so arguments[++i] never reads past the end; the assignment
      // stores ParseListenAddress's result in serve, and an empty result is the failure. With
      // "--serve 8080", i moves past 8080 so the loop never takes it for an option; a trailing
      // "--serve" fails without reading further.
      if (i + 1 == arguments.size() || !(options.serve = ParseListenAddress(arguments[++i]))) {
        parsed.error = "--serve needs [ADDR:]PORT, such as 8080 or 127.0.0.1:8080";
        return parsed;
      }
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
        // 6 is the length of "--dir=", so "--dir=/x" gives "/x" and a bare "--dir=" gives an empty
        // value, refused below as a missing folder.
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
  // Checked after every argument is read, so option order does not matter: "--open --serve 80" is
  // accepted.
  if (options.once && options.serve)
    parsed.error = "--once and --serve exclude each other";
  else if (options.openBrowser && !options.serve)
    parsed.error = "--open goes with --serve";
  return parsed;
}

std::string UsageText() {
  return "usage: reelboard [--dir DIR] [--demo]\n"
         "                 [--once | --serve [ADDR:]PORT [--open]]\n"
         "                 [--help] [--version]\n"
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
         "  --serve [ADDR:]PORT\n"
         "              run without a window and show the wall in a browser:\n"
         "              the first line printed is the address to open, with\n"
         "              its access token; ADDR is 127.0.0.1 unless named (any\n"
         "              other address lets the network reach the wall); port 0\n"
         "              takes a free one; Ctrl+C ends the run\n"
         "  --open      open that address in the default browser\n"
         "  --demo      work on a small demo collection, made on first use in\n"
         "              DIR (default: $XDG_DATA_HOME/reelboard-demo, else\n"
         "              ~/.local/share/reelboard-demo); without a display it\n"
         "              is served as with --serve 0\n"
         "  --help      show this text\n"
         "  --version   show the version\n";
}
