#!/bin/sh
# Measures the local phase against references taken in the same run: the
# walk against find(1), the wall page against its floor of existence tests
# and one write, thumbnails against vipsthumbnail, and the records' peak
# memory against the bytes of their texts. Prints the ratios at the end.
#
# usage: bench/run_foundation.sh [FOLDER]
#
# FOLDER keeps the synthetic collections, posters and results for the next
# run; without it everything goes to a temporary folder that is removed at
# the end. BUILD_DIR (default: build-bench in the source tree) is where the
# benchmarks are built, so a test build elsewhere stays as it is.
# REPETITIONS (default 5) sets how many times each timing is repeated; the
# medians are compared, so more repetitions steady a busy machine's figures.
set -eu

. "$(dirname "$0")/bench_setup.sh"
build_targets walk_bench wall_page_bench thumbnail_bench memory_bench
make_collection collection
make_collection bare --no-info-files
mkdir -p "$data/wall"
interleaved="--benchmark_repetitions=$repetitions"
interleaved="$interleaved --benchmark_enable_random_interleaving=true"

measure walk "$bin/walk_bench" --collection="$data/collection" \
  --bare-collection="$data/bare" $interleaved
measure wall "$bin/wall_page_bench" --collection="$data/collection" \
  --working-folder="$data/wall" $interleaved
measure thumbnail "$bin/thumbnail_bench" --pictures="$data/posters" \
  $interleaved
# One process each: memory freed by one would hide part of the other's growth.
measure memory_typical "$bin/memory_bench" \
  --benchmark_filter=memory/typical_records
measure memory_walked "$bin/memory_bench" --collection="$data/collection" \
  --benchmark_filter=memory/walked_records

echo
python3 "$source_dir/bench/report_ratios.py" "$results"
