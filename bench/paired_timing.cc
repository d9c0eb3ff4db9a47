/*
 * Times a measured and a reference Work back to back in each iteration, alternating which goes
 * first, and sums each side's wall seconds and process usage. MeasurePair gives the benchmark the
 * measured side's time, and Report turns both totals into per-iteration counters and whole-run
 * ratios.
 */
#include "bench/paired_timing.h"

#include <chrono>
#include <optional>
#include <utility>

#include "bench/process_usage.h"

namespace {

struct Spent {
  double seconds = 0;
  ProcessUsage usage;

  Spent& operator+=(const Spent& more) {
    seconds += more.seconds;
    usage += more.usage;
    return *this;
  }
};

// Runs `work` once; nothing when it failed.
std::optional<Spent> TimeOnce(const Work& work) {
  // Usage is read before the clock starts and after it stops, so its own cost stays outside the
  // timed span.
  const ProcessUsage usageBefore = CurrentUsage();
  const auto start = std::chrono::steady_clock::now();
  const bool done = work();
  const std::chrono::duration<double> seconds =
      std::chrono::steady_clock::now() - start;
  // A failed run's time is dropped, never added.
  if (!done) return std::nullopt;
  return Spent{seconds.count(), CurrentUsage() - usageBefore};
}

void Report(benchmark::State& state, const Spent& measured,
            const Spent& reference) {
  const auto perIteration = [](double value) {
    return benchmark::Counter(value, benchmark::Counter::kAvgIterations);
  };
  state.counters["cpu_ms"] = perIteration(measured.usage.cpuSeconds * 1e3);
  state.counters["reference_ms"] = perIteration(reference.seconds * 1e3);
  state.counters["reference_cpu_ms"] =
      perIteration(reference.usage.cpuSeconds * 1e3);
  state.counters["faults"] =
      perIteration(static_cast<double>(measured.usage.minorFaults));
  state.counters["reference_faults"] =
      perIteration(static_cast<double>(reference.usage.minorFaults));
  // Ratios of the run's totals: for example, 3 s measured over 2 s of reference gives 1.5.
  state.counters["ratio"] = measured.seconds / reference.seconds;
  state.counters["cpu_ratio"] =
      measured.usage.cpuSeconds / reference.usage.cpuSeconds;
}

}  // namespace

void MeasurePair(benchmark::State& state, const Work& measured,
                 const Work& reference) {
  Spent measuredTotal, referenceTotal;
  bool measuredFirst = true;
  for (auto _ : state) {
    std::optional<Spent> first = TimeOnce(measuredFirst ? measured : reference);
    std::optional<Spent> second = TimeOnce(measuredFirst ? reference : measured);
    // When the reference ran first its result sits in first, so the swap leaves first holding the
    // measured work's result every time.
    if (!measuredFirst) std::swap(first, second);
    measuredFirst = !measuredFirst;
    // A failure on either side ends the run before Report.
    if (!first || !second) {
      state.SkipWithError("the work failed");
      return;
    }
    state.SetIterationTime(first->seconds);
    measuredTotal += *first;
    referenceTotal += *second;
  }
  Report(state, measuredTotal, referenceTotal);
}
