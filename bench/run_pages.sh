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

. "$(dirname "$0")/bench_setup.sh"
build_targets pages_bench
make_collection collection
mkdir -p "$data/pages"
measure pages "$bin/pages_bench" --collection="$data/collection" \
  --working-folder="$data/pages" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true

echo
python3 "$source_dir/bench/report_ratios.py" "$results" pages
