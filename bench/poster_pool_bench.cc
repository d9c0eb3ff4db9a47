// The ten poster workers downloading 1,000 posters of 100 KB from loopback
// servers, against the bound the fetcher's pacing sets: reads of at most
// 4,095 bytes, each followed by a 10 ms pause, make one poster take at least
// 26 x 10 ms, so ten workers fetch at most 10 / 0.26 s = 38.5 posters a
// second. The bound is also measured: one poster downloaded alone.
//
// usage: poster_pool_bench --working-folder=DIR [flags]
//
// The working folder keeps the downloads' temporary files and receives the
// movies' folders; the posters are written beside the videos and removed
// before each repetition.
//
// A cpp-httplib server answers at most eight connections at once (its
// thread pool), and a connection stays with its thread until the paced
// client has read it all, so two servers share the posters: one alone would
// hold the ten workers to eight.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/cpu_meter.h"
#include "bench/loopback_web.h"
#include "catalog/sidecar_files.h"
#include "library/movie_library.h"
#include "library/poster_pool.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/process.h"
#include "platform/text.h"
#include "tests/http_test_server.h"
#include "web/poster_download.h"

namespace {

using testing_support::HttpTestServer;

constexpr int kPosterCount = 1000;
constexpr size_t kPosterBytes = 100 * 1024;
constexpr int kMoviesPerFolder = 4;
constexpr int kServerCount = 2;

// The fetcher's pacing, as web/ydown.cc sets it.
constexpr size_t kReadBytes = 4095;
constexpr double kPauseSeconds = 0.010;

double OnePosterFloorSeconds() {
  return static_cast<double>((kPosterBytes + kReadBytes - 1) / kReadBytes) *
         kPauseSeconds;
}

std::string PosterTarget(int index) {
  return "/posters/" + std::to_string(index) + ".jpg";
}

// The posters' web: poster i lives on server i % kServerCount.
using PosterServers = std::array<HttpTestServer, kServerCount>;

const HttpTestServer& ServerOf(const PosterServers& servers, int index) {
  return servers[index % kServerCount];
}

// Each poster made when asked for, so that the servers hold none of them.
void ServePosters(PosterServers& servers) {
  for (int i = 0; i < kPosterCount; ++i)
    servers[i % kServerCount].Handle(
        PosterTarget(i), [i](const httplib::Request&, httplib::Response& response) {
          response.set_content(JpegLikeBytes(kPosterBytes, i), "image/jpeg");
        });
}

std::vector<MovieRecord> PosterMovies(const std::u16string& root) {
  std::vector<MovieRecord> movies(kPosterCount);
  for (int i = 0; i < kPosterCount; ++i) {
    MovieRecord& movie = movies[i];
    movie.folder = platform::FormatText(u"%s/Posters %d",
                                        {root, i / kMoviesPerFolder});
    movie.fileName = platform::FormatText(u"Poster Movie %d.mkv", {i});
    movie.path = platform::ToLower(platform::JoinPath(movie.folder, movie.fileName));
    movie.fileTitle = platform::FormatText(u"poster movie %d", {i});
    movie.folderVideoCount = kMoviesPerFolder;
  }
  return movies;
}

bool MakeFolders(const std::vector<MovieRecord>& movies) {
  for (const MovieRecord& movie : movies)
    if (!platform::CreateFolders(movie.folder)) return false;
  return true;
}

void RemovePosters(const std::vector<MovieRecord>& movies) {
  for (const MovieRecord& movie : movies)
    platform::DeleteFile(SidecarPath(movie, kPosterSuffix));
}

int CountPosters(const std::vector<MovieRecord>& movies) {
  int stored = 0;
  for (const MovieRecord& movie : movies)
    stored += platform::PathExists(SidecarPath(movie, kPosterSuffix));
  return stored;
}

std::u16string PictureLinks(const PosterServers& servers, int index) {
  return platform::FromUtf8(ServerOf(servers, index).Url(PosterTarget(index))) +
         u"`";
}

// A library as the run leaves it when the information loop is done.
std::unique_ptr<MovieLibrary> QueuedLibrary(const WorkingFolder& folder,
                                            const std::vector<MovieRecord>& movies,
                                            const PosterServers& servers) {
  auto library = std::make_unique<MovieLibrary>(folder);
  std::vector<MovieRecord>& collection = library->collection.movies;
  collection = movies;
  for (int i = 0; i < kPosterCount; ++i)
    library->posterQueue.push_back({&collection[i], PictureLinks(servers, i)});
  return library;
}

struct PoolSetting {
  WorkingFolder folder;
  std::vector<MovieRecord> movies;
  PosterServers servers;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

void RunPool(benchmark::State& state, const PoolSetting* setting) {
  CpuMeter cpu;
  for (auto _ : state) {
    RemovePosters(setting->movies);
    const std::unique_ptr<MovieLibrary> library =
        QueuedLibrary(setting->folder, setting->movies, setting->servers);
    cpu.Start();
    const auto start = std::chrono::steady_clock::now();
    StartPosterWorkers(*library);
    for (WorkerThread& worker : library->posterThreads) worker.Join();
    state.SetIterationTime(SecondsSince(start));
    cpu.Stop();
    if (CountPosters(library->collection.movies) != kPosterCount)
      state.SkipWithError("some posters were not stored");
  }
  cpu.Report(state);
  state.counters["posters"] = kPosterCount;
  state.counters["workers"] = kPosterThreadCount;
  state.counters["bound_per_second"] = kPosterThreadCount / OnePosterFloorSeconds();
}

// One worker's job with nothing else running: the measured bound per poster.
void DownloadOne(benchmark::State& state, const PoolSetting* setting) {
  MovieLibrary library(setting->folder);
  const FetchContext context = library.MakeFetchContext();
  const MovieRecord& movie = setting->movies.front();
  const PosterJob job{&movie, PictureLinks(setting->servers, 0)};
  const std::u16string poster = SidecarPath(movie, kPosterSuffix);
  CpuMeter cpu;
  for (auto _ : state) {
    platform::DeleteFile(poster);
    cpu.Start();
    const auto start = std::chrono::steady_clock::now();
    DownloadPosterPictures(job, context);
    state.SetIterationTime(SecondsSince(start));
    cpu.Stop();
    if (!platform::PathExists(poster)) state.SkipWithError("the poster was not stored");
  }
  cpu.Report(state);
  state.counters["floor_ms"] = OnePosterFloorSeconds() * 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitializeProcess();
  benchmark::Initialize(&argc, argv);
  const std::string workingFolder = OptionValue(argc, argv, "working-folder");
  if (!RequireOption("working-folder", workingFolder)) return 2;
  const std::u16string folder =
      platform::AbsolutePath(platform::PathFromNative(workingFolder));
  if (!platform::CreateFolders(folder)) {
    std::fprintf(stderr, "cannot make %s\n", workingFolder.c_str());
    return 1;
  }
  ClearProxySettings();
  PoolSetting setting{WorkingFolder(folder),
                      PosterMovies(platform::JoinPath(folder, u"movies")), {}};
  if (!MakeFolders(setting.movies)) {
    std::fprintf(stderr, "cannot make the movies' folders\n");
    return 1;
  }
  ServePosters(setting.servers);

  benchmark::RegisterBenchmark("pool/ten_workers", RunPool, &setting)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1);
  benchmark::RegisterBenchmark("pool/one_download", DownloadOne, &setting)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(5);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RemovePosters(setting.movies);
  return 0;
}
