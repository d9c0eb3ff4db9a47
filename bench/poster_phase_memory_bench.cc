// Peak memory of the network phase against the memory the local phase
// leaves. A batch run walks a synthetic collection of 20,000 movies with
// typical fields, merges it and writes the first wall (the local phase);
// then --needing movies (default 100) lose their synopsis and every movie
// gets a picture link, so that the information loop fetches, the poster
// queue fills with 20,000 jobs and the ten workers download. The loopback
// web, in a child process, answers each search with a page that links
// nowhere and each picture with a few bytes that are no poster.
//
// usage: poster_phase_memory_bench --working-folder=DIR [--needing=N]
//
// DIR holds the dirs.txt of the collection and is the run's working folder;
// the run writes info files and search pages into the collection. Run one
// measurement per process: memory freed stays with the process.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/event_view.h"
#include "bench/forked_web.h"
#include "bench/loopback_web.h"
#include "bench/memory_status.h"
#include "bench/network_run_setup.h"
#include "library/library_run.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

constexpr size_t kDefaultNeeding = 100;
constexpr char kPicturePath[] = "/picture.jpg";

struct Settings {
  std::u16string workingFolder;
  std::u16string host;
  size_t needing = kDefaultNeeding;
};

// Gives the run its work when the local phase is done, and takes the local
// phase's memory reading when the information loop starts.
class PhaseProbe {
 public:
  PhaseProbe(MovieLibrary& library, const Settings& settings)
      : library_(library), settings_(settings) {}

  void OnCommand(int command) {
    if (command != ID_WALL_READY) return;
    ForgetInformation(library_,
                      SpreadPositions(library_.collection.movies.size(), settings_.needing));
    LinkPictures(library_, u"http://" + settings_.host +
                               platform::FromUtf8(kPicturePath) + u"`");
  }

  // The first movie needing information is the collection's first, so its
  // status comes before any poster job is queued.
  void OnStatus(std::u16string_view text) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (taken_ || !text.starts_with(u"下载信息:")) return;
    afterLocalPhase_ = ReadMemoryStatus();
    taken_ = true;
    ResetPeak();
  }

  bool taken() const { return taken_; }
  const MemoryStatus& afterLocalPhase() const { return afterLocalPhase_; }

 private:
  MovieLibrary& library_;
  const Settings& settings_;
  std::mutex mutex_;
  bool taken_ = false;
  MemoryStatus afterLocalPhase_;
};

void Report(benchmark::State& state, const MemoryStatus& start,
            const MemoryStatus& local, const MemoryStatus& network,
            const MovieLibrary& library) {
  const auto set = [&state](const char* name, int64_t bytes) {
    state.counters[name] = static_cast<double>(bytes);
  };
  set("start_resident_bytes", start.residentBytes);
  set("local_peak_bytes", local.peakBytes);
  set("local_resident_bytes", local.residentBytes);
  set("network_peak_bytes", network.peakBytes);
  set("network_resident_bytes", network.residentBytes);
  state.counters["peak_to_local_peak"] =
      static_cast<double>(network.peakBytes) / local.peakBytes;
  state.counters["peak_to_local_resident"] =
      static_cast<double>(network.peakBytes) / local.residentBytes;
  state.counters["movies"] = static_cast<double>(library.collection.movies.size());
  state.counters["fetched"] = library.progress.moviesFetched.load();
  state.counters["posters_done"] = library.progress.postersDone.load();
}

void MeasurePosterPhase(benchmark::State& state, const Settings* settings) {
  for (auto _ : state) {
    const MemoryStatus start = ReadMemoryStatus();
    auto library = std::make_unique<MovieLibrary>(WorkingFolder(settings->workingFolder));
    UseSearchHost(*library, settings->host);
    PhaseProbe probe(*library, *settings);
    EventView view;
    view.onCommand = [&probe](int command) { probe.OnCommand(command); };
    view.onStatus = [&probe](std::u16string_view text) { probe.OnStatus(text); };
    library->view = &view;
    RunLibrary(*library, RunMode::kBatch);
    const MemoryStatus network = ReadMemoryStatus();
    library->view = nullptr;
    if (!probe.taken()) {
      state.SkipWithError("the information loop never started");
      break;
    }
    Report(state, start, probe.afterLocalPhase(), network, *library);
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitializeProcess();
  benchmark::Initialize(&argc, argv);
  const std::string workingFolder = OptionValue(argc, argv, "working-folder");
  if (!RequireOption("working-folder", workingFolder)) return 2;
  // Before any thread exists in this process.
  const ForkedWeb web({{"/search", ResultPageWithoutLinks()},
                       {"/web", ResultPageWithoutLinks()},
                       {kPicturePath, "tiny", "image/jpeg"}});
  if (!web.ok()) {
    std::fprintf(stderr, "cannot start the loopback web\n");
    return 1;
  }
  ClearProxySettings();
  Settings settings;
  settings.workingFolder =
      platform::AbsolutePath(platform::PathFromNative(workingFolder));
  settings.host = platform::FromUtf8(web.host());
  const std::string needing = OptionValue(argc, argv, "needing");
  if (!needing.empty()) settings.needing = std::stoul(needing);
  benchmark::RegisterBenchmark("memory/poster_phase", MeasurePosterPhase, &settings)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
