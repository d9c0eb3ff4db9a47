// Writing the wall of a walked synthetic collection against its floor: the
// existence tests the tiles need and writing a file of the page's size.
//
// usage: wall_page_bench --collection=DIR --working-folder=DIR [flags]
//
// The page lands in the working folder as menu.html, as in the program.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/cpu_meter.h"
#include "bench/walked_collection.h"
#include "catalog/sidecar_files.h"
#include "collection/movie_collection.h"
#include "pages/poster_tile.h"
#include "pages/wall_page.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/process.h"

namespace {

// What writing the wall cannot do without.
struct WallFloor {
  std::vector<std::string> testedPaths;
  std::string page;
  std::string pagePath;
};

void AddTestedPath(WallFloor& floor, const std::u16string& path) {
  floor.testedPaths.push_back(platform::NativeFromPath(path));
}

// The paths a tile tests: the movie's own poster, the picture shown and,
// when that exists, its thumbnail.
WallFloor FloorOf(const MovieCollection& collection, size_t pageBytes) {
  WallFloor floor;
  for (const MovieRecord& record : collection.movies) {
    AddTestedPath(floor, SidecarPath(record, kPosterSuffix));
    const std::u16string picture = TilePicture(record);
    if (picture.empty()) continue;
    AddTestedPath(floor, picture);
    if (platform::PathExists(picture))
      AddTestedPath(floor, ThumbnailPathFor(picture));
  }
  floor.page.assign(pageBytes, 'x');
  floor.pagePath =
      platform::NativeFromPath(collection.workingFolder.File(u"floor.html"));
  return floor;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = write(fd, bytes.data(), bytes.size()) ==
            static_cast<ssize_t>(bytes.size());
  return close(fd) == 0 && ok;
}

int TestPaths(const std::vector<std::string>& paths) {
  int existing = 0;
  struct stat info;
  for (const std::string& path : paths)
    existing += stat(path.c_str(), &info) == 0;
  return existing;
}

// The same walked collection twice, in working folders of their own: a
// kept page is only copied from while no other write replaced it.
struct WallSetting {
  std::unique_ptr<MovieCollection> fresh;  // every write starts afresh
  std::unique_ptr<MovieCollection> kept;   // rewrites keep their tiles
  TileCache keptTiles;
};

// `fresh`: every tile is made anew, as on the first write after the start;
// otherwise the tiles of the previous write serve, as when the run rewrites
// the wall after a change.
void WriteWall(benchmark::State& state, WallSetting* setting, bool fresh) {
  CpuMeter cpu;
  for (auto _ : state) {
    auto freshTiles = std::make_unique<TileCache>();
    cpu.Start();
    const bool written =
        fresh ? WriteWallPage(*setting->fresh, *freshTiles).written
              : WriteWallPage(*setting->kept, setting->keptTiles).written;
    cpu.Stop();
    if (!written) state.SkipWithError("no wall page");
  }
  cpu.Report(state);
  state.counters["tiles"] = static_cast<double>(setting->kept->movies.size());
}

void WriteFloor(benchmark::State& state, const WallFloor* floor) {
  CpuMeter cpu;
  for (auto _ : state) {
    cpu.Start();
    benchmark::DoNotOptimize(TestPaths(floor->testedPaths));
    const bool written = WriteWhole(floor->pagePath, floor->page);
    cpu.Stop();
    if (!written) state.SkipWithError("cannot write the floor page");
  }
  cpu.Report(state);
  state.counters["tested_paths"] =
      static_cast<double>(floor->testedPaths.size());
  state.counters["page_bytes"] = static_cast<double>(floor->page.size());
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitializeProcess();
  benchmark::Initialize(&argc, argv);
  const std::string collection = OptionValue(argc, argv, "collection");
  const std::string workingFolder = OptionValue(argc, argv, "working-folder");
  if (!RequireOption("collection", collection) ||
      !RequireOption("working-folder", workingFolder))
    return 2;
  const std::string freshFolder = workingFolder + "/fresh";
  if (!platform::CreateFolders(platform::PathFromNative(freshFolder))) {
    std::fprintf(stderr, "cannot make %s\n", freshFolder.c_str());
    return 1;
  }
  WallSetting setting{WalkAndMerge(collection, freshFolder),
                      WalkAndMerge(collection, workingFolder), {}};
  // Makes any thumbnail still missing, so that both sides only test them.
  const WallWrite first = WriteWallPage(*setting.kept, setting.keptTiles);
  if (!first.written) {
    std::fprintf(stderr, "cannot write the wall in %s\n", workingFolder.c_str());
    return 1;
  }
  const WallFloor floor =
      FloorOf(*setting.kept, platform::FileSize(first.path).value_or(0));

  benchmark::RegisterBenchmark("wall/write_wall_page", WriteWall, &setting, true)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  benchmark::RegisterBenchmark("wall/rewrite_wall_page", WriteWall, &setting, false)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  benchmark::RegisterBenchmark("wall/floor", WriteFloor, &floor)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
