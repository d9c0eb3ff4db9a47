// The whole batch run at scale, as a user runs it: `reelboard --once` on the
// synthetic collection of 20,000 movies (100,000 files), every search engine
// at a closed loopback port so that nothing leaves the machine.
//
// - scale/nothing_to_fetch: every movie has its information; against find(1)
//   listing the videos plus cat(1) reading every info file.
// - scale/offline_half: half the movies without information and the web out
//   of reach; against the nothing-to-fetch run.
// - scale/peak_memory: the peak resident memory of the nothing-to-fetch run
//   against 2 times the bytes of the info files plus 50 MB.
//
// usage: scale_bench --reelboard=PATH --collection=DIR --working-folder=DIR
//                    --offline-working-folder=DIR [benchmark flags]
//
// The working folders hold the dirs.txt of their collections
// (make_synthetic_collection's WORKING_FOLDER; the offline one made with
// --half-without-information). No run changes a collection: nothing is
// found, so no info file is written.

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/loopback_web.h"
#include "bench/paired_timing.h"
#include "bench/reference_program.h"
#include "catalog/folder_walk.h"

namespace {

constexpr int64_t kLibrariesShare = 50'000'000;

struct Setting {
  std::string reelboard;
  std::string collection;
  std::string workingFolder;
  std::string offlineWorkingFolder;
  std::string infoFileList;  // the collection's info files, NUL-separated
  int64_t infoBytes = 0;
};

// A loopback port nobody listens on: connections to it are refused at once.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

void PointTheWebAtAClosedPort() {
  ClearProxySettings();
  const std::string host = "127.0.0.1:" + std::to_string(ClosedPort());
  setenv("REELBOARD_BING_HOST", host.c_str(), 1);
  setenv("REELBOARD_SOGOU_HOST", host.c_str(), 1);
  unsetenv("REELBOARD_UPDATE_HOST");
}

// Lists the info files once, for cat(1), and sums their bytes.
bool ListInfoFiles(Setting& setting) {
  std::string list;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(setting.collection, error)) {
    const std::string path = entry.path().string();
    if (!entry.is_regular_file() || !path.ends_with(".xml")) continue;
    list += path;
    list += '\0';
    setting.infoBytes += static_cast<int64_t>(entry.file_size());
  }
  setting.infoFileList = setting.workingFolder + "/info-files.list";
  FILE* out = std::fopen(setting.infoFileList.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(list.data(), 1, list.size(), out) == list.size();
  return std::fclose(out) == 0 && written && !error;
}

ProgramRun RunOnce(const Setting& setting, const std::string& workingFolder) {
  return RunProgramMeasured(
      {setting.reelboard, "--once", "--dir", workingFolder}, /*quiet=*/true);
}

// cat(1) writes into a file: to /dev/null it takes several times as long
// (it copies through a buffer it maps anew for every file), which would
// flatter the run.
bool FindAndCat(const Setting& setting) {
  const std::string overThreshold = "+" + std::to_string(kVideoSizeThreshold) + "c";
  return RunReferenceProgram(
             {"find", setting.collection, "-type", "f", "-size", overThreshold}) &&
         RunProgramMeasured({"xargs", "-0", "-a", setting.infoFileList, "cat"},
                            false, setting.workingFolder + "/info-files.cat")
             .succeeded;
}

void NothingToFetch(benchmark::State& state, const Setting* setting) {
  MeasurePair(
      state, [setting] { return RunOnce(*setting, setting->workingFolder).succeeded; },
      [setting] { return FindAndCat(*setting); });
}

void OfflineHalf(benchmark::State& state, const Setting* setting) {
  MeasurePair(
      state,
      [setting] { return RunOnce(*setting, setting->offlineWorkingFolder).succeeded; },
      [setting] { return RunOnce(*setting, setting->workingFolder).succeeded; });
}

void PeakMemory(benchmark::State& state, const Setting* setting) {
  int64_t peak = 0;
  for (auto _ : state) {
    const ProgramRun run = RunOnce(*setting, setting->workingFolder);
    if (!run.succeeded) {
      state.SkipWithError("the run failed");
      return;
    }
    peak = run.peakResidentBytes;
  }
  const int64_t budget = 2 * setting->infoBytes + kLibrariesShare;
  state.counters["peak_bytes"] = static_cast<double>(peak);
  state.counters["info_bytes"] = static_cast<double>(setting->infoBytes);
  state.counters["budget_bytes"] = static_cast<double>(budget);
  state.counters["ratio_to_budget"] = static_cast<double>(peak) / budget;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Setting setting;
  setting.reelboard = OptionValue(argc, argv, "reelboard");
  setting.collection = OptionValue(argc, argv, "collection");
  setting.workingFolder = OptionValue(argc, argv, "working-folder");
  setting.offlineWorkingFolder = OptionValue(argc, argv, "offline-working-folder");
  if (!RequireOption("reelboard", setting.reelboard) ||
      !RequireOption("collection", setting.collection) ||
      !RequireOption("working-folder", setting.workingFolder) ||
      !RequireOption("offline-working-folder", setting.offlineWorkingFolder))
    return 2;
  if (!ListInfoFiles(setting)) {
    std::fprintf(stderr, "cannot list the info files of %s\n", setting.collection.c_str());
    return 1;
  }
  PointTheWebAtAClosedPort();
  // A first run makes every thumbnail the wall wants, as a user's first start
  // does once; the measured runs find them.
  if (!RunOnce(setting, setting.workingFolder).succeeded ||
      !RunOnce(setting, setting.offlineWorkingFolder).succeeded) {
    std::fprintf(stderr, "reelboard --once failed\n");
    return 1;
  }

  benchmark::RegisterBenchmark("scale/nothing_to_fetch", NothingToFetch, &setting)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1);
  benchmark::RegisterBenchmark("scale/offline_half", OfflineHalf, &setting)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1);
  benchmark::RegisterBenchmark("scale/peak_memory", PeakMemory, &setting)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
