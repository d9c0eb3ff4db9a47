// Peak memory of a collection's records against the bytes of their texts
// (size() * 2 summed over every text field).
//
// usage: memory_bench --benchmark_filter=NAME [--collection=DIR]
//
// memory/typical_records builds 20,000 records with the generator's typical
// fields; memory/walked_records walks a synthetic collection and merges its
// folder summaries, as the local phase does. Run each in a process of its
// own: memory one of them frees stays with the process and would hide part
// of the next one's growth.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/synthetic_movie.h"
#include "bench/walked_collection.h"
#include "catalog/sidecar_files.h"
#include "collection/movie_collection.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

constexpr int kRecordCount = 20'000;
constexpr int kVideosPerFolder = 4;
constexpr unsigned kSeed = 20110611;

struct MemoryStatus {
  int64_t residentBytes = 0;
  int64_t peakBytes = 0;
};

int64_t StatusBytes(const std::string& status, std::string_view field) {
  const size_t found = status.find(field);
  if (found == std::string::npos) return 0;
  return std::stoll(status.substr(found + field.size())) * 1024;
}

MemoryStatus ReadMemoryStatus() {
  std::ifstream file("/proc/self/status");
  const std::string status((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  return {StatusBytes(status, "VmRSS:"), StatusBytes(status, "VmHWM:")};
}

// Lets VmHWM report the peak from here on instead of since the start.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

size_t TextBytes(const std::vector<MovieRecord>& records) {
  size_t bytes = 0;
  for (const MovieRecord& record : records)
    bytes += synthetic::TextBytes(record);
  return bytes;
}

void Report(benchmark::State& state, const MemoryStatus& before,
            const MemoryStatus& after,
            const std::vector<MovieRecord>& records) {
  const double textBytes = static_cast<double>(TextBytes(records));
  const double growth =
      static_cast<double>(after.peakBytes - before.residentBytes);
  state.counters["records"] = static_cast<double>(records.size());
  state.counters["text_bytes"] = textBytes;
  state.counters["peak_growth_bytes"] = growth;
  state.counters["resident_growth_bytes"] =
      static_cast<double>(after.residentBytes - before.residentBytes);
  state.counters["peak_to_text"] = growth / textBytes;
}

// Folders laid out as the generator lays them out, under a typical root.
std::u16string FolderFor(int record) {
  const int folder = record / kVideosPerFolder;
  return platform::FormatText(
      u"/tmp/reelboard-bench.Xy12Ab/collection/Movies %d/Collection %d",
      {folder / 100, folder});
}

// Appends one at a time, as the walk does.
std::vector<MovieRecord> TypicalRecords() {
  synthetic::Random random(kSeed);
  std::vector<MovieRecord> records;
  for (int i = 0; i < kRecordCount; ++i) {
    MovieRecord record = synthetic::TypicalRecord(
        random, FolderFor(i), synthetic::VideoFileName(random));
    // Stands for the folder's first poster, which the merge copies in.
    record.folderPoster = SidecarPath(record, kPosterSuffix);
    records.push_back(std::move(record));
  }
  return records;
}

void BuildTypicalRecords(benchmark::State& state) {
  for (auto _ : state) {
    ResetPeak();
    const MemoryStatus before = ReadMemoryStatus();
    const std::vector<MovieRecord> records = TypicalRecords();
    Report(state, before, ReadMemoryStatus(), records);
  }
}

void WalkRecords(benchmark::State& state, const std::string& collection) {
  for (auto _ : state) {
    ResetPeak();
    const MemoryStatus before = ReadMemoryStatus();
    const std::unique_ptr<MovieCollection> walked = WalkAndMerge(collection, "/tmp");
    Report(state, before, ReadMemoryStatus(), walked->movies);
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitializeProcess();
  benchmark::Initialize(&argc, argv);
  const std::string collection = OptionValue(argc, argv, "collection");
  benchmark::RegisterBenchmark("memory/typical_records", BuildTypicalRecords)
      ->Iterations(1);
  if (!collection.empty())
    benchmark::RegisterBenchmark("memory/walked_records", WalkRecords,
                                 collection)
        ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
