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

. "$(dirname "$0")/bench_setup.sh"
build_targets reelboard scale_bench info_loop_bench
make_collection scale
make_collection scale-offline --half-without-information
# The information loop writes info files and search pages: its own copy.
make_collection scale-loop

measure scale "$bin/scale_bench" --reelboard="$build_dir/reelboard" \
  --collection="$data/scale" --working-folder="$data/scale-work" \
  --offline-working-folder="$data/scale-offline-work" \
  --benchmark_repetitions="$repetitions"
measure info_loop "$bin/info_loop_bench" \
  --working-folder="$data/scale-loop-work" \
  --benchmark_repetitions="$repetitions"

echo
python3 "$source_dir/bench/report_ratios.py" "$results" scale
