#!/bin/sh
# Measures the network side against references taken in the same run: the
# analysis of information pages of 100 KB, 1 MB and 10 MB step by step and
# against iconv(3) converting the same bytes, the poster pool against the
# bound its pacing sets, the information loop against its fetches alone,
# and the poster phase's peak memory against the local phase's. Every
# server is on loopback. Prints the ratios at the end.
#
# usage: bench/run_web.sh [FOLDER]
#
# FOLDER keeps the synthetic collection, pages and results for the next run
# (it may be the one run_foundation.sh uses: the collection here is a
# separate one, as the runs write info files and search pages into it);
# without it everything goes to a temporary folder removed at the end.
# BUILD_DIR (default: build-bench in the source tree) is where the
# benchmarks are built. REPETITIONS (default 5) sets how many times the page
# analysis and the information loop are repeated, POOL_REPETITIONS (default
# 3) the poster pool's half-minute runs; medians are compared.
set -eu

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$source_dir/build-bench}
if [ $# -ge 1 ]; then
  data=$(mkdir -p "$1" && cd "$1" && pwd)
else
  data=$(mktemp -d /tmp/reelboard-bench.XXXXXX)
  trap 'rm -rf "$data"' EXIT
fi

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DREELBOARD_BENCHMARKS=ON -DREELBOARD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target make_synthetic_collection \
  page_analysis_bench poster_pool_bench info_loop_bench \
  poster_phase_memory_bench
bin=$build_dir/bench

# dirs.txt is written last, so its presence means a finished collection.
if [ ! -f "$data/web-collection-work/dirs.txt" ]; then
  rm -rf "$data/web-collection" "$data/web-collection-work"
  "$bin/make_synthetic_collection" "$data/web-collection" \
    "$data/web-collection-work"
fi

results=$data/results
mkdir -p "$results" "$data/pages" "$data/pool"
measure() {
  name=$1
  shift
  echo
  echo "== $name"
  "$@" --benchmark_out="$results/$name.json" --benchmark_out_format=json \
    2>&1 | grep -v 'Library was built as DEBUG'
}
repetitions=${REPETITIONS:-5}
interleaved="--benchmark_repetitions=$repetitions"
interleaved="$interleaved --benchmark_enable_random_interleaving=true"

measure page "$bin/page_analysis_bench" --working-folder="$data/pages" \
  $interleaved --benchmark_display_aggregates_only=true
measure pool "$bin/poster_pool_bench" --working-folder="$data/pool" \
  --benchmark_repetitions="${POOL_REPETITIONS:-3}" \
  --benchmark_enable_random_interleaving=true
measure info_loop "$bin/info_loop_bench" \
  --working-folder="$data/web-collection-work" \
  --benchmark_repetitions="$repetitions"
# A process of its own: memory an earlier measurement freed would hide
# part of the growth.
measure memory_poster_phase "$bin/poster_phase_memory_bench" \
  --working-folder="$data/web-collection-work"

echo
python3 "$source_dir/bench/report_ratios.py" "$results" web
