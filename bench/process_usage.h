// This process's CPU time (user and system, all threads, and the children it
// waited for) and the minor page faults it took, to tell a step's own work
// from the kernel's work of handing it fresh memory.
#ifndef REELBOARD_BENCH_PROCESS_USAGE_H_
#define REELBOARD_BENCH_PROCESS_USAGE_H_

#include <cstdint>

struct ProcessUsage {
  double cpuSeconds = 0;
  int64_t minorFaults = 0;

  ProcessUsage operator-(const ProcessUsage& earlier) const {
    return {cpuSeconds - earlier.cpuSeconds, minorFaults - earlier.minorFaults};
  }
  ProcessUsage& operator+=(const ProcessUsage& more) {
    cpuSeconds += more.cpuSeconds;
    minorFaults += more.minorFaults;
    return *this;
  }
};

ProcessUsage CurrentUsage();

#endif  // REELBOARD_BENCH_PROCESS_USAGE_H_
