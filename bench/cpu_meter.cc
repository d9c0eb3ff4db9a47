/*
 * Adds up the user and system CPU time of this process and its waited-for children over Start/Stop
 * spans, and reports the mean per iteration.
 */
#include "bench/cpu_meter.h"

#include <sys/resource.h>

namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
}

double UsedSeconds(int who) {
  rusage usage;
  // A failed getrusage counts as zero seconds.
  if (getrusage(who, &usage) != 0) return 0;
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double CpuSeconds() {
  return UsedSeconds(RUSAGE_SELF) + UsedSeconds(RUSAGE_CHILDREN);
}

}  // namespace

void CpuMeter::Start() { startedSeconds_ = CpuSeconds(); }

void CpuMeter::Stop() { totalSeconds_ += CpuSeconds() - startedSeconds_; }

void CpuMeter::Report(benchmark::State& state) const {
  // kAvgIterations divides by the iteration count, so 0.6 s over 3 iterations shows as 200.
  state.counters["cpu_ms"] = benchmark::Counter(
      totalSeconds_ * 1e3, benchmark::Counter::kAvgIterations);
}
