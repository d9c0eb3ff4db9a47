// Runs the outside programs the benchmarks compare against, and the
// program itself as a user runs it.
#ifndef REELBOARD_BENCH_REFERENCE_PROGRAM_H_
#define REELBOARD_BENCH_REFERENCE_PROGRAM_H_

#include <cstdint>
#include <string>
#include <vector>

struct ProgramRun {
  bool succeeded = false;  // started and exited with status 0
  int64_t peakResidentBytes = 0;
};

// Runs `argv` (argv[0] looked up on PATH) with its output going to
// `output` (and, with `quiet`, its error output to /dev/null) and waits for
// it. Unlike the platform's RunProgramWithInput this blocks in wait4 instead
// of polling, so the time measured is the program's own.
ProgramRun RunProgramMeasured(const std::vector<std::string>& argv,
                              bool quiet = false,
                              const std::string& output = "/dev/null");

// True when `argv` ran and exited with status 0.
inline bool RunReferenceProgram(const std::vector<std::string>& argv) {
  return RunProgramMeasured(argv).succeeded;
}

#endif  // REELBOARD_BENCH_REFERENCE_PROGRAM_H_
