// Timing a piece of work against its reference back to back within each
// iteration, taking turns at going first, so that both meet the same
// machine and allocator state. On a shared machine the ratio of such pairs
// holds far steadier than the ratio of two separate measurements.
#ifndef REELBOARD_BENCH_PAIRED_TIMING_H_
#define REELBOARD_BENCH_PAIRED_TIMING_H_

#include <benchmark/benchmark.h>

#include <functional>

// The work done once; false when it failed.
using Work = std::function<bool()>;

// Sets each iteration's time to the measured work's (register with
// UseManualTime) and adds the counters, per iteration: cpu_ms,
// reference_ms, reference_cpu_ms, faults and reference_faults (minor page
// faults); and for the whole run: ratio and cpu_ratio, measured over
// reference.
void MeasurePair(benchmark::State& state, const Work& measured,
                 const Work& reference);

#endif  // REELBOARD_BENCH_PAIRED_TIMING_H_
