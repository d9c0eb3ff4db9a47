// ThumbnailFor on poster-sized JPEGs against vipsthumbnail making the same
// thumbnails, one process for all files on both sides. Thumbnails are
// deleted between runs, outside the timing, so every run makes them all.
//
// usage: thumbnail_bench --pictures=DIR [--count=N] [benchmark flags]
//
// The posters are made in DIR the first time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/cpu_meter.h"
#include "bench/poster_pictures.h"
#include "bench/reference_program.h"
#include "catalog/sidecar_files.h"
#include "catalog/thumbnail.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

// Posters made and thumbnailed when --count is not given.
constexpr int kDefaultPosterCount = 200;
// vipsthumbnail names its output after the input without its extension.
constexpr char16_t kReferenceSuffix[] = u".vt.jpg";

struct PictureSet {
  std::u16string folder;
  std::vector<std::u16string> posters;
  std::vector<std::string> referenceCommand;
};

PictureSet PictureSetFor(const std::string& folder,
                         const std::vector<std::string>& paths) {
  PictureSet set;
  set.folder = platform::PathFromNative(folder);
  // The reference fits its output into kTileWidth by kTileHeight and writes at kThumbnailQuality,
  // the constants the catalog's thumbnail code exposes.
  const std::string box =
      std::to_string(kTileWidth) + "x" + std::to_string(kTileHeight);
  // vipsthumbnail replaces %s with each input's name without its extension, so a.jpg yields
  // a.vt.jpg beside it, and the bracketed option sets the JPEG quality.
  const std::string output = "%s" + platform::ToUtf8(kReferenceSuffix) +
                             "[Q=" + std::to_string(kThumbnailQuality) + "]";
  set.referenceCommand = {"vipsthumbnail", "--size", box, "-o", output};
  for (const std::string& path : paths) {
    set.posters.push_back(platform::PathFromNative(path));
    // Every poster goes on one command line, so a single vipsthumbnail process makes them all, as
    // the in-process loop does on the other side.
    set.referenceCommand.push_back(path);
  }
  return set;
}

void MakeOwnThumbnails(const PictureSet& set) {
  // DoNotOptimize keeps the returned thumbnail from being discarded as unused.
  for (const std::u16string& poster : set.posters)
    benchmark::DoNotOptimize(ThumbnailFor(poster));
}

void DeleteOwnThumbnails(const PictureSet& set) {
  for (const std::u16string& poster : set.posters)
    platform::DeleteFile(ThumbnailPathFor(poster));
}

bool AllHaveThumbnails(const PictureSet& set) {
  for (const std::u16string& poster : set.posters) {
    if (!platform::PathExists(ThumbnailPathFor(poster))) return false;
  }
  return true;
}

void OwnThumbnails(benchmark::State& state, const PictureSet* set) {
  // One untimed pass first checks that ThumbnailFor leaves a file for each poster; without it, a
  // run that made nothing would look fast.
  DeleteOwnThumbnails(*set);
  MakeOwnThumbnails(*set);
  if (!AllHaveThumbnails(*set)) {
    state.SkipWithError("ThumbnailFor left posters without thumbnails");
    return;
  }
  CpuMeter cpu;
  for (auto _ : state) {
    // Deleting is paused out of the timing so each iteration makes every thumbnail anew.
    state.PauseTiming();
    DeleteOwnThumbnails(*set);
    state.ResumeTiming();
    // CpuMeter brackets only the making, the same span the wall-clock timing covers.
    cpu.Start();
    MakeOwnThumbnails(*set);
    cpu.Stop();
  }
  cpu.Report(state);
  state.counters["posters"] = static_cast<double>(set->posters.size());
}

void ReferenceThumbnails(benchmark::State& state, const PictureSet* set) {
  // Outputs left by earlier runs are removed before the check run.
  platform::DeleteFilesEndingIn(set->folder, kReferenceSuffix);
  if (!RunReferenceProgram(set->referenceCommand)) {
    state.SkipWithError("vipsthumbnail failed");
    return;
  }
  CpuMeter cpu;
  for (auto _ : state) {
    state.PauseTiming();
    platform::DeleteFilesEndingIn(set->folder, kReferenceSuffix);
    state.ResumeTiming();
    cpu.Start();
    RunReferenceProgram(set->referenceCommand);
    cpu.Stop();
  }
  cpu.Report(state);
  state.counters["posters"] = static_cast<double>(set->posters.size());
}

void Register(const char* name,
              void (*function)(benchmark::State&, const PictureSet*),
              const PictureSet& set) {
  // `set` is passed by address, so it must outlive RunSpecifiedBenchmarks, which main's set does;
  // real time is used because the reference work happens in a child process.
  benchmark::RegisterBenchmark(name, function, &set)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitializeProcess();
  benchmark::Initialize(&argc, argv);
  const std::string folder = OptionValue(argc, argv, "pictures");
  const std::string count = OptionValue(argc, argv, "count");
  if (!RequireOption("pictures", folder)) return 2;
  const std::vector<std::string> paths = PosterPicturePaths(
      folder, count.empty() ? kDefaultPosterCount : std::stoi(count));
  // Only posters missing from the folder are made, so later runs reuse the ones already there.
  if (!platform::CreateFolders(platform::PathFromNative(folder)) ||
      !MakeMissingPosterPictures(paths))
    return 1;
  const PictureSet set = PictureSetFor(folder, paths);

  Register("thumbnail/thumbnail_for", OwnThumbnails, set);
  Register("thumbnail/vipsthumbnail", ReferenceThumbnails, set);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
