/*
 * Picks benchmark options of the form --name=value out of argv, and reports a required option that
 * is missing.
 */
#include "bench/bench_options.h"

#include <cstdio>

std::string OptionValue(int argc, char** argv, std::string_view name) {
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (!argument.starts_with("--")) continue;
    argument.remove_prefix(2);
    // The '=' test keeps --needing-more=1 from matching "needing". The first match wins, and
    // --needing= gives the same "" as leaving the option out.
    if (argument.starts_with(name) &&
        argument.substr(name.size()).starts_with('='))
      return std::string(argument.substr(name.size() + 1));
  }
  return {};
}

bool RequireOption(std::string_view name, const std::string& value) {
  if (!value.empty()) return true;
  std::fprintf(stderr, "missing --%.*s=...\n", static_cast<int>(name.size()),
               name.data());
  return false;
}
