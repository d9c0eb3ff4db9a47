// The pages a user asks for on a walked synthetic collection, each against
// writing the wall of the same collection in the same run: a movie's
// detail page (its similar-title scan compares the movie's title with every
// other) and the search page for a one-word and a three-word query.
//
// usage: pages_bench --collection=DIR --working-folder=DIR [flags]
//
// The pages land in the working folder as the program writes them.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/cpu_meter.h"
#include "bench/walked_collection.h"
#include "pages/page_commands.h"
#include "pages/search_page.h"
#include "pages/similar_titles.h"
#include "pages/wall_page.h"
#include "platform/process.h"

namespace {

// Movies whose detail pages are shown in turn, spread over the collection.
constexpr size_t kShownMovies = 10;

// As on the first write after the start: every tile is made anew.
void WriteWall(benchmark::State& state, MovieCollection* collection) {
  CpuMeter cpu;
  for (auto _ : state) {
    auto tiles = std::make_unique<TileCache>();
    cpu.Start();
    const bool written = WriteWallPage(*collection, *tiles).written;
    cpu.Stop();
    if (!written) state.SkipWithError("no wall page");
  }
  cpu.Report(state);
}

const MovieRecord& ShownMovie(const std::vector<MovieRecord>& movies, size_t turn) {
  return movies[(turn % kShownMovies) * movies.size() / kShownMovies];
}

void ShowDetailPages(benchmark::State& state, MovieCollection* collection) {
  const std::vector<MovieRecord>& movies = collection->movies;
  double similar = 0;
  for (size_t turn = 0; turn < kShownMovies; ++turn) {
    SimilarTitleMatcher matcher(ShownMovie(movies, turn).fileTitle);
    for (const MovieRecord& other : movies) similar += matcher.Matches(other.fileTitle);
  }
  CpuMeter cpu;
  size_t turn = 0;
  for (auto _ : state) {
    const std::u16string& path = ShownMovie(movies, turn++).path;
    cpu.Start();
    const bool written = !ShowDetail(*collection, path, false).empty();
    cpu.Stop();
    if (!written) state.SkipWithError("no detail page");
  }
  cpu.Report(state);
  state.counters["similar_titles"] = similar / kShownMovies;
}

void Search(benchmark::State& state, MovieCollection* collection, std::u16string query) {
  const std::vector<std::u16string> terms = SearchTerms(SearchQuery(query));
  double matches = 0;
  for (const MovieRecord& movie : collection->movies)
    matches += MatchesSearch(terms, movie.searchText);
  CpuMeter cpu;
  for (auto _ : state) {
    cpu.Start();
    const bool written = !WriteSearchPage(*collection, query).empty();
    cpu.Stop();
    if (!written) state.SkipWithError("no search page");
  }
  cpu.Report(state);
  state.counters["matches"] = matches;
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
  const std::unique_ptr<MovieCollection> movies = WalkAndMerge(collection, workingFolder);
  // Makes any thumbnail still missing, so that every page only finds them.
  TileCache tiles;
  if (movies->movies.empty() || !WriteWallPage(*movies, tiles).written) {
    std::fprintf(stderr, "no movies in %s, or no wall in %s\n", collection.c_str(),
                 workingFolder.c_str());
    return 1;
  }

  const auto timed = [](benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
  };
  timed(benchmark::RegisterBenchmark("pages/write_wall_page", WriteWall, movies.get())
            ->Iterations(3));
  timed(benchmark::RegisterBenchmark("pages/show_detail", ShowDetailPages, movies.get())
            ->Iterations(kShownMovies));
  timed(benchmark::RegisterBenchmark("pages/search_one_word", Search, movies.get(),
                                     std::u16string(u"ocean"))
            ->Iterations(5));
  timed(benchmark::RegisterBenchmark("pages/search_three_words", Search, movies.get(),
                                     std::u16string(u"dark 美国 剧情"))
            ->Iterations(5));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
