#!/bin/bash
# Builds the libFuzzer targets of tests/fuzz/ and runs each for a bounded
# time on a scratch copy of its seeds, two at a time, then prints a summary.
#
#   tools/run_fuzzers.sh [SECONDS] [TARGET...]   fuzz (default 60 s each, all)
#   tools/run_fuzzers.sh --timing                time the page pipeline on
#                                                50 MB pages (random bytes,
#                                                the same without NUL, and
#                                                "<script>x" repeated)
#
# The build it runs (needs clang and libclang-rt-14-dev on Debian 12):
#
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
#     -DCMAKE_CXX_COMPILER=clang++ -DREELBOARD_FUZZ=ON -DREELBOARD_BENCHMARKS=OFF
#   cmake --build build-fuzz
#
# (only the fuzz targets are built here, so a program that does not build
# at the moment does not stop the fuzzing).
#
# Environment: BUILD_DIR (default build-fuzz), WORK_DIR (default
# /tmp/reelboard-fuzz: corpora, crash inputs and logs; the repository is
# never written), JOBS (fuzzers at once, default 2).
# Exit status: 0 when no target found anything, 1 otherwise.
set -euo pipefail

SOURCE_DIR="$(cd "$(dirname "$0")/.." && pwd)"
readonly SOURCE_DIR
readonly FUZZ_DIR="$SOURCE_DIR/tests/fuzz"
readonly BUILD_DIR="${BUILD_DIR:-$SOURCE_DIR/build-fuzz}"
readonly WORK_DIR="${WORK_DIR:-/tmp/reelboard-fuzz}"
readonly JOBS="${JOBS:-2}"
readonly ALL_TARGETS=(decode_page content_region html_to_text info_fields
                      result_scan tag_links)

# Stop at the first sanitizer report, so libFuzzer keeps the input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}"

build_targets() {
  cmake -S "$SOURCE_DIR" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DREELBOARD_FUZZ=ON -DREELBOARD_BENCHMARKS=OFF >/dev/null
  local names=()
  for target in "${ALL_TARGETS[@]}"; do names+=("${target}_fuzzer"); done
  cmake --build "$BUILD_DIR" --target "${names[@]}"
}

dictionary_for() {
  local own="$FUZZ_DIR/dictionaries/$1.dict"
  if [[ -f "$own" ]]; then echo "$own"; else echo "$FUZZ_DIR/dictionaries/page.dict"; fi
}

run_target() {
  local target="$1" seconds="$2"
  local corpus="$WORK_DIR/corpus/$target" artifacts="$WORK_DIR/artifacts/$target"
  mkdir -p "$corpus" "$artifacts" "$WORK_DIR/logs"
  cp -n "$FUZZ_DIR/seeds/$target"/* "$corpus"/ 2>/dev/null || true
  "$BUILD_DIR/tests/fuzz/${target}_fuzzer" "$corpus" \
    -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=4096 -timeout=10 \
    -dict="$(dictionary_for "$target")" -artifact_prefix="$artifacts/" \
    -print_final_stats=1 >"$WORK_DIR/logs/$target.log" 2>&1 || true
}

summarise_target() {
  local target="$1" log="$WORK_DIR/logs/$1.log"
  local last runs seconds findings
  last="$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  seconds="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")"
  findings="$(find "$WORK_DIR/artifacts/$target" -type f -printf '%f ' 2>/dev/null || true)"
  printf '%-16s %6s s %12s runs  %s\n' "$target" "${seconds:-?}" "${runs:-?}" \
    "$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9a-zA-Z]+' <<<"$last" || true)"
  if [[ -n "$findings" ]]; then
    printf '%-16s FOUND: %s(in %s)\n' "" "$findings" "$WORK_DIR/artifacts/$target"
    return 1
  fi
}

fuzz() {
  local seconds="$1"; shift
  local targets=("$@")
  [[ ${#targets[@]} -gt 0 ]] || targets=("${ALL_TARGETS[@]}")
  build_targets
  rm -rf "$WORK_DIR/artifacts"
  for target in "${targets[@]}"; do
    while [[ $(jobs -rp | wc -l) -ge $JOBS ]]; do wait -n || true; done
    echo "fuzzing $target for $seconds s (log: $WORK_DIR/logs/$target.log)"
    run_target "$target" "$seconds" &
  done
  wait
  echo
  local status=0
  for target in "${targets[@]}"; do summarise_target "$target" || status=1; done
  return "$status"
}

# A plain Release build of the library, without sanitizers, for timings.
build_plain_timing_tool() {
  local plain="$WORK_DIR/build-plain"
  cmake -S "$SOURCE_DIR" -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DREELBOARD_TESTS=OFF -DREELBOARD_BENCHMARKS=OFF >/dev/null
  cmake --build "$plain" --target reelboard_core >/dev/null
  # shellcheck disable=SC2046
  c++ -std=c++20 -O2 -I"$SOURCE_DIR" -I"$plain/generated" \
    "$FUZZ_DIR/page_pipeline_timing.cc" "$plain/libreelboard_core.a" \
    $(pkg-config --libs vips gio-2.0 libcurl) -pthread -o "$plain/page_pipeline_timing"
  echo "$plain/page_pipeline_timing"
}

timing() {
  local pages="$WORK_DIR/pages" size=$((50 * 1024 * 1024))
  mkdir -p "$pages"
  head -c "$size" /dev/urandom >"$pages/random_50mb.html"
  # Random bytes stop decoding at their first NUL; without NULs every
  # invalid sequence goes through the decoder's recovery.
  tr '\0' ' ' <"$pages/random_50mb.html" >"$pages/random_no_nul_50mb.html"
  yes '<script>x' | tr -d '\n' | head -c "$size" >"$pages/script_50mb.html" || true
  local tool
  tool="$(build_plain_timing_tool)"
  "$tool" "$pages/random_50mb.html" "$pages/random_no_nul_50mb.html" \
    "$pages/script_50mb.html"
}

main() {
  if [[ "${1:-}" == "--timing" ]]; then
    timing
    return
  fi
  local seconds="${1:-60}"
  [[ $# -gt 0 ]] && shift
  fuzz "$seconds" "$@"
}

main "$@"
