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

. "$(dirname "$0")/bench_setup.sh"
build_targets page_analysis_bench poster_pool_bench info_loop_bench \
  poster_phase_memory_bench
make_collection web-collection
mkdir -p "$data/pages" "$data/pool"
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
