#!/bin/sh
# Measures the whole batch run at 20,000 movies against references taken in
# the same run: `reelboard --once` with nothing to fetch against find(1)
# plus cat(1) of every info file, the same with half the movies lacking
# information and the web out of reach against the nothing-to-fetch run, the
# peak memory against the info files' bytes, and the information loop's own
# time per movie against a one-second fetch. Prints the ratios at the end.
#
# usage: bench/run_scale.sh [FOLDER]
#
# FOLDER keeps the synthetic collections and results for the next run;
# without it everything goes to a temporary folder removed at the end.
# BUILD_DIR (default: build-bench in the source tree) is where the program
# and the benchmarks are built. REPETITIONS (default 5, at least 5 for the
# figures) sets how many pairs are timed; the medians are compared.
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
cmake --build "$build_dir" --target reelboard make_synthetic_collection \
  scale_bench info_loop_bench
bin=$build_dir/bench

# dirs.txt is written last, so its presence means a finished collection.
make_collection() {
  name=$1
  shift
  if [ ! -f "$data/$name-work/dirs.txt" ]; then
    rm -rf "$data/$name" "$data/$name-work"
    "$bin/make_synthetic_collection" "$@" "$data/$name" "$data/$name-work"
  fi
}
make_collection scale
make_collection scale-offline --half-without-information
# The information loop writes info files and search pages: its own copy.
make_collection scale-loop

results=$data/results
mkdir -p "$results"
measure() {
  name=$1
  shift
  echo
  echo "== $name"
  "$@" --benchmark_out="$results/$name.json" --benchmark_out_format=json \
    2>&1 | grep -v 'Library was built as DEBUG'
}
repetitions=${REPETITIONS:-5}

measure scale "$bin/scale_bench" --reelboard="$build_dir/reelboard" \
  --collection="$data/scale" --working-folder="$data/scale-work" \
  --offline-working-folder="$data/scale-offline-work" \
  --benchmark_repetitions="$repetitions"
measure info_loop "$bin/info_loop_bench" \
  --working-folder="$data/scale-loop-work" \
  --benchmark_repetitions="$repetitions"

echo
python3 "$source_dir/bench/report_ratios.py" "$results" scale
