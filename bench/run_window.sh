#!/bin/sh
# Measures the desktop window on the synthetic 20,000-movie collection
# against Chromium opening the same wall in the same run: the time from the
# program's start to the wall's first paint, and the memory of the program
# with its web processes (Chromium's with its own). Prints the medians and
# their ratios.
#
# usage: bench/run_window.sh [FOLDER]
#
# FOLDER keeps the synthetic collection for the next run (it may be the one
# run_foundation.sh uses); without it everything goes to a temporary folder
# that is removed at the end. BUILD_DIR (default: build-bench in the source
# tree) is where the program is built. REPETITIONS (default 5) sets how
# many times each is measured.
set -eu

. "$(dirname "$0")/bench_setup.sh"
build_targets reelboard
make_collection collection

# Chromium is driven by the browser tests' driver, installed once here.
modules=$build_dir/window-bench
if [ ! -d "$modules/node_modules/playwright-core" ]; then
  mkdir -p "$modules"
  cp "$source_dir/tests/browser/package.json" \
     "$source_dir/tests/browser/package-lock.json" \
     "$source_dir/tests/browser/.npmrc" "$modules/"
  (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error)
fi

echo
echo "== window"
node "$source_dir/bench/window_first_paint.mjs" "$build_dir/reelboard" \
  "$data/collection-work" "$modules/node_modules" "$repetitions"
