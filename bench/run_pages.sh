#!/bin/sh
# Measures the pages a user asks for against writing the wall of the same
# synthetic collection in the same run: a movie's detail page with its
# similar-title scan, and search pages for a one-word and a three-word
# query. Prints the ratios at the end.
#
# usage: bench/run_pages.sh [FOLDER]
#
# FOLDER keeps the synthetic collection and the results for the next run (it
# may be the one run_foundation.sh uses: the pages only write into a working
# folder of their own); without it everything goes to a temporary folder
# that is removed at the end. BUILD_DIR (default: build-bench in the source
# tree) is where the benchmarks are built. REPETITIONS (default 5) sets how
# many times each timing is repeated; the medians are compared.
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
cmake --build "$build_dir" --target make_synthetic_collection pages_bench
bin=$build_dir/bench

# dirs.txt is written last, so its presence means a finished collection.
if [ ! -f "$data/collection-work/dirs.txt" ]; then
  rm -rf "$data/collection" "$data/collection-work"
  "$bin/make_synthetic_collection" "$data/collection" "$data/collection-work"
fi

results=$data/results
mkdir -p "$results" "$data/pages"
repetitions=${REPETITIONS:-5}
echo
echo "== pages"
"$bin/pages_bench" --collection="$data/collection" --working-folder="$data/pages" \
  --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_out="$results/pages.json" --benchmark_out_format=json \
  2>&1 | grep -v 'Library was built as DEBUG'

echo
python3 "$source_dir/bench/report_ratios.py" "$results" pages
