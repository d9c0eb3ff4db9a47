// The benchmarks' own options, "--name=value", read from what Google
// Benchmark left over after taking its flags.
#ifndef REELBOARD_BENCH_BENCH_OPTIONS_H_
#define REELBOARD_BENCH_BENCH_OPTIONS_H_

#include <string>
#include <string_view>

// The value of --`name`=..., or "" when it is not given.
std::string OptionValue(int argc, char** argv, std::string_view name);

// Prints which option is missing and returns false when `value` is empty.
bool RequireOption(std::string_view name, const std::string& value);

#endif  // REELBOARD_BENCH_BENCH_OPTIONS_H_
