// CPU time (user and system) of this process, its threads and the children
// it waited for. On a shared machine other work stretches the wall-clock
// time of a measurement and of its reference unequally; the CPU time they
// take stays close to the work each does.
#ifndef REELBOARD_BENCH_CPU_METER_H_
#define REELBOARD_BENCH_CPU_METER_H_

#include <benchmark/benchmark.h>

class CpuMeter {
 public:
  void Start();
  void Stop();

  // Adds the mean CPU time per iteration as the counter "cpu_ms".
  void Report(benchmark::State& state) const;

 private:
  double startedSeconds_ = 0;
  double totalSeconds_ = 0;
};

#endif  // REELBOARD_BENCH_CPU_METER_H_
