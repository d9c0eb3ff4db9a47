// What the information loop spends on each movie besides its downloads. A
// walked synthetic collection of 20,000 movies, all with information but
// --needing of them (default 100, spread evenly), runs as a batch run does
// against a loopback web whose search engines answer at once with a page
// that links nowhere. The loop is timed from what the run tells its view:
// from the first "下载信息:" status to the wall refresh after the last movie.
// The same FetchMovieInfo calls are then timed alone; the difference per
// movie is the loop's own time (mostly rewriting the wall of 20,000 tiles),
// to be compared with a typical fetch of one second.
//
// usage: info_loop_bench --working-folder=DIR [--needing=N] [flags]
//
// DIR holds the dirs.txt of the collection (make_synthetic_collection's
// WORKING_FOLDER) and is the run's working folder. The run writes info files
// and search pages into the collection, so it should be a copy of its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/event_view.h"
#include "bench/loopback_web.h"
#include "bench/network_run_setup.h"
#include "library/library_run.h"
#include "pages/wall_page.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/process.h"
#include "platform/text.h"
#include "tests/http_test_server.h"
#include "web/info_fetch.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultNeeding = 100;
constexpr double kTypicalFetchMs = 1000;
constexpr int kRewrites = 3;

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// The loop as the view sees it. Statuses also come from the poster workers
// after the loop, so every change is made under the lock.
class LoopClock {
 public:
  void OnStatus(std::u16string_view text) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (text.starts_with(u"下载信息:")) {
      fetchStart_ = Clock::now();
      if (fetched_ == 0) StartLoop();
    } else if (text.starts_with(u"下载信息成功:")) {
      fetchSeconds_ += Seconds(Clock::now() - fetchStart_);
      ++fetched_;
    }
  }

  // The wall refresh posted after each movie's wall rewrite.
  void OnRefresh() {
    std::lock_guard<std::mutex> guard(mutex_);
    loopEnd_ = Clock::now();
    cpuAtEnd_ = CpuSeconds();
  }

  int fetched() const { return fetched_; }
  double loopSeconds() const { return Seconds(loopEnd_ - loopStart_); }
  double loopCpuSeconds() const { return cpuAtEnd_ - cpuAtStart_; }
  double fetchSeconds() const { return fetchSeconds_; }

 private:
  void StartLoop() {
    loopStart_ = fetchStart_;
    cpuAtStart_ = CpuSeconds();
  }

  std::mutex mutex_;
  Clock::time_point loopStart_, loopEnd_, fetchStart_;
  double cpuAtStart_ = 0, cpuAtEnd_ = 0;
  double fetchSeconds_ = 0;
  int fetched_ = 0;
};

struct Settings {
  std::u16string workingFolder;
  std::u16string searchHost;
  size_t needing = kDefaultNeeding;
};

struct Span {
  double seconds = 0;
  double cpuSeconds = 0;
};

// The fetches of the loop again, with nothing around them.
Span FetchAlone(MovieLibrary& library, const std::vector<size_t>& positions) {
  ForgetInformation(library, positions);
  const FetchContext context = library.MakeFetchContext();
  const double cpuStart = CpuSeconds();
  const Clock::time_point start = Clock::now();
  for (const size_t position : positions)
    FetchMovieInfo(library.collection.movies[position], context);
  return {Seconds(Clock::now() - start), CpuSeconds() - cpuStart};
}

// The median of a few rewrites with the tiles the loop left.
double RewriteSeconds(MovieLibrary& library) {
  std::vector<double> seconds;
  for (int i = 0; i < kRewrites; ++i) {
    const Clock::time_point start = Clock::now();
    WriteWall(library);
    seconds.push_back(Seconds(Clock::now() - start));
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

void Report(benchmark::State& state, const LoopClock& loop, const Span& alone,
            double rewriteSeconds, size_t movies, size_t needing) {
  const double perMovieMs = (loop.loopSeconds() - alone.seconds) * 1e3 / needing;
  state.counters["movies"] = static_cast<double>(movies);
  state.counters["needing"] = static_cast<double>(needing);
  state.counters["cpu_ms"] = loop.loopCpuSeconds() * 1e3;
  state.counters["fetch_in_loop_ms"] = loop.fetchSeconds() * 1e3;
  state.counters["fetch_alone_ms"] = alone.seconds * 1e3;
  state.counters["fetch_alone_cpu_ms"] = alone.cpuSeconds * 1e3;
  state.counters["overhead_per_movie_ms"] = perMovieMs;
  state.counters["overhead_cpu_per_movie_ms"] =
      (loop.loopCpuSeconds() - alone.cpuSeconds) * 1e3 / needing;
  state.counters["overhead_share_of_fetch"] = perMovieMs / kTypicalFetchMs;
  state.counters["rewrite_ms"] = rewriteSeconds * 1e3;
}

void RunInformationLoop(benchmark::State& state, const Settings* settings) {
  for (auto _ : state) {
    auto library = std::make_unique<MovieLibrary>(WorkingFolder(settings->workingFolder));
    UseSearchHost(*library, settings->searchHost);
    EventView view;
    LoopClock loop;
    std::vector<size_t> needing;
    view.onStatus = [&loop](std::u16string_view text) { loop.OnStatus(text); };
    view.onCommand = [&](int command) {
      if (command == ID_WALL_REFRESH) loop.OnRefresh();
      if (command != ID_WALL_READY) return;
      needing = SpreadPositions(library->collection.movies.size(), settings->needing);
      ForgetInformation(*library, needing);
    };
    library->view = &view;
    RunLibrary(*library, RunMode::kBatch);
    library->view = nullptr;
    if (needing.empty() || loop.fetched() != static_cast<int>(needing.size())) {
      state.SkipWithError("the loop did not fetch the movies that needed it");
      break;
    }
    const Span alone = FetchAlone(*library, needing);
    const double rewriteSeconds = RewriteSeconds(*library);
    state.SetIterationTime(loop.loopSeconds());
    Report(state, loop, alone, rewriteSeconds, library->collection.movies.size(), needing.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitializeProcess();
  benchmark::Initialize(&argc, argv);
  const std::string workingFolder = OptionValue(argc, argv, "working-folder");
  if (!RequireOption("working-folder", workingFolder)) return 2;
  ClearProxySettings();
  testing_support::HttpTestServer web;
  for (const char* engine : {"/search", "/web"})
    web.Respond(engine, 200, ResultPageWithoutLinks());

  Settings settings;
  settings.workingFolder =
      platform::AbsolutePath(platform::PathFromNative(workingFolder));
  settings.searchHost = platform::FromUtf8(web.host());
  const std::string needing = OptionValue(argc, argv, "needing");
  if (!needing.empty()) settings.needing = std::stoul(needing);
  benchmark::RegisterBenchmark("info_loop/per_movie", RunInformationLoop, &settings)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
