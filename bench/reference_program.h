// Runs the outside programs the benchmarks compare against.
#ifndef REELBOARD_BENCH_REFERENCE_PROGRAM_H_
#define REELBOARD_BENCH_REFERENCE_PROGRAM_H_

#include <string>
#include <vector>

// Runs `argv` (argv[0] looked up on PATH) with its output on /dev/null and
// waits for it; true when it exits with status 0. Unlike the platform's
// RunProgramWithInput this blocks in waitpid instead of polling, so the
// time measured is the program's own.
bool RunReferenceProgram(const std::vector<std::string>& argv);

#endif  // REELBOARD_BENCH_REFERENCE_PROGRAM_H_
