# The part every bench/run_*.sh shares; sourced, not run. It takes the
# script's arguments ([FOLDER]) and sets:
#   source_dir  the source tree
#   build_dir   where the benchmarks are built (BUILD_DIR, default
#               build-bench in the source tree)
#   data        FOLDER, or a temporary folder removed at the end
#   bin         the built benchmarks
#   results     where each measurement leaves its JSON
#   repetitions REPETITIONS, default 5
# and defines build_targets, make_collection and measure.

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$source_dir/build-bench}
if [ $# -ge 1 ]; then
  data=$(mkdir -p "$1" && cd "$1" && pwd)
else
  data=$(mktemp -d /tmp/reelboard-bench.XXXXXX)
  trap 'rm -rf "$data"' EXIT
fi
bin=$build_dir/bench
results=$data/results
mkdir -p "$results"
repetitions=${REPETITIONS:-5}

# build_targets TARGET...: a release build of the benchmarks, no tests.
build_targets() {
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DREELBOARD_BENCHMARKS=ON -DREELBOARD_TESTS=OFF >/dev/null
  cmake --build "$build_dir" --target make_synthetic_collection "$@"
}

# make_collection NAME [OPTION...]: the synthetic collection $data/NAME with
# its working folder $data/NAME-work, made once. dirs.txt is written last,
# so its presence means a finished collection.
make_collection() {
  name=$1
  shift
  if [ ! -f "$data/$name-work/dirs.txt" ]; then
    rm -rf "$data/$name" "$data/$name-work"
    "$bin/make_synthetic_collection" "$@" "$data/$name" "$data/$name-work"
  fi
}

# measure NAME COMMAND...: runs a benchmark, its figures to $results/NAME.json.
measure() {
  name=$1
  shift
  echo
  echo "== $name"
  "$@" --benchmark_out="$results/$name.json" --benchmark_out_format=json \
    2>&1 | grep -v 'Library was built as DEBUG'
}
