// The local phase's walk over a synthetic collection against find(1)
// selecting the same large files, both with the folders in the cache.
//
// usage: walk_bench --collection=DIR [--bare-collection=DIR] [benchmark flags]
//
// --bare-collection names a copy without info files: the walk there costs
// what listing and the size test cost, without reading 20,000 info files.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/cpu_meter.h"
#include "bench/reference_program.h"
#include "catalog/folder_walk.h"
#include "collection/movie_collection.h"
#include "platform/path_encoding.h"
#include "platform/process.h"

namespace {

std::unique_ptr<MovieCollection> Walk(const std::string& folder) {
  auto collection = std::make_unique<MovieCollection>(WorkingFolder(u"/tmp"));
  ScanConfiguredFolder(*collection, platform::PathFromNative(folder));
  return collection;
}

void WalkCollection(benchmark::State& state, const std::string& collection) {
  const size_t movies = Walk(collection)->movies.size();
  CpuMeter cpu;
  for (auto _ : state) {
    cpu.Start();
    std::unique_ptr<MovieCollection> walked = Walk(collection);
    cpu.Stop();
    // Freeing the records is no part of the walk.
    state.PauseTiming();
    walked.reset();
    state.ResumeTiming();
  }
  cpu.Report(state);
  state.counters["movies"] = static_cast<double>(movies);
}

void FindLargeFiles(benchmark::State& state, const std::string& collection) {
  const std::string overThreshold =
      "+" + std::to_string(kVideoSizeThreshold) + "c";
  const std::vector<std::string> command = {"find", collection, "-type",
                                            "f",    "-size",    overThreshold};
  if (!RunReferenceProgram(command)) {
    state.SkipWithError("find failed");
    return;
  }
  CpuMeter cpu;
  for (auto _ : state) {
    cpu.Start();
    RunReferenceProgram(command);
    cpu.Stop();
  }
  cpu.Report(state);
}

void Register(const char* name,
              void (*function)(benchmark::State&, const std::string&),
              const std::string& collection) {
  benchmark::RegisterBenchmark(name, function, collection)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(5);
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitializeProcess();
  benchmark::Initialize(&argc, argv);
  const std::string collection = OptionValue(argc, argv, "collection");
  const std::string bare = OptionValue(argc, argv, "bare-collection");
  if (!RequireOption("collection", collection)) return 2;
  Register("walk/with_info_files", WalkCollection, collection);
  Register("find/with_info_files", FindLargeFiles, collection);
  if (!bare.empty()) {
    Register("walk/without_info_files", WalkCollection, bare);
    Register("find/without_info_files", FindLargeFiles, bare);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
