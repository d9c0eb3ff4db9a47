#!/bin/sh
# A batch run's exit status: 0 when the wall and the folder list could be
# written, whatever the web said; 1 with one clear line when the working
# folder, the wall or dirs.txt cannot be written; 3 with one clear line,
# having written nothing, when another run uses the working folder; 4 when
# a window is wanted and there is no display.
#
# usage: main_exit_status_test.sh REELBOARD
set -u
reelboard=$1
work=$(mktemp -d /tmp/reelboard-exit-XXXXXX)
trap 'rm -rf "$work"' EXIT
# The engines at a closed loopback port: lookups fail at once, offline.
export REELBOARD_BING_HOST=127.0.0.1:9 REELBOARD_SOGOU_HOST=127.0.0.1:9
unset http_proxy HTTP_PROXY all_proxy ALL_PROXY

failures=0
expect() {  # what, wanted status, wanted text in the message, command...
  what=$1 wanted=$2 message=$3
  shift 3
  "$@" >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" -ne "$wanted" ] || ! grep -q "$message" "$work/err"; then
    echo "FAIL: $what: status $status (wanted $wanted)" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  fi
}

# A collection of one video (sparse) listed in a UTF-16 dirs.txt.
collection() {
  mkdir -p "$1/movies"
  truncate -s 40M "$1/movies/Film.2010.mkv"
  printf '\377\376' >"$1/dirs.txt"
  printf '%s' "$1/movies" | iconv -f UTF-8 -t UTF-16LE >>"$1/dirs.txt"
}

collection "$work/ok"
expect "a run that found nothing on the web" 0 "" \
  "$reelboard" --once --dir "$work/ok"

# Under a limit on the process's size, as a cron job or a shared host may
# set, the run reserves no address space it would not use.
collection "$work/limited"
expect "a run whose size is limited" 0 "" \
  sh -c 'ulimit -v 400000 && exec "$0" --once --dir "$1"' "$reelboard" "$work/limited"

touch "$work/file"
expect "a working folder under a file" 1 "working folder" \
  "$reelboard" --once --dir "$work/file/sub"

collection "$work/wall"
mkdir "$work/wall/menu.html"
expect "a wall that cannot be replaced" 1 "wall page" \
  "$reelboard" --once --dir "$work/wall"

# flock(1) holds the working folder's lock while the second run starts.
collection "$work/busy"
cp "$work/busy/dirs.txt" "$work/dirs.before"
expect "a working folder another run uses" 3 "another run is using the working folder $work/busy" \
  flock "$work/busy/.reelboard.lock" "$reelboard" --once --dir "$work/busy"
if [ -e "$work/busy/menu.html" ] || ! cmp -s "$work/busy/dirs.txt" "$work/dirs.before"; then
  echo "FAIL: the second run wrote in the busy working folder" >&2
  failures=$((failures + 1))
fi

# No display named, and one named that does not answer (found out by the
# window's own program).
nowhere=:31999
collection "$work/headless"
expect "a window without a display" 4 "use --once" \
  env -u DISPLAY -u WAYLAND_DISPLAY "$reelboard" --dir "$work/headless"
expect "a window on a display that does not answer" 4 "use --once" \
  env -u WAYLAND_DISPLAY DISPLAY=$nowhere "$reelboard" --dir "$work/headless"
if [ -e "$work/headless/menu.html" ]; then
  echo "FAIL: a start without a display wrote the wall" >&2
  failures=$((failures + 1))
fi

# The demo collection, made on the first run and walked like any other.
expect "a batch run on the demo" 0 "demo collection made in $work/demo" \
  "$reelboard" --demo --once --dir "$work/demo"
tiles=$(grep -o "<div class=d>" "$work/demo/menu.html" 2>/dev/null | wc -l)
if [ "$tiles" -ne 12 ]; then
  echo "FAIL: the demo's wall has $tiles tiles, not 12" >&2
  failures=$((failures + 1))
fi

# Without a display the demo is served to a browser on this machine: the
# address comes first, and a stop signal ends the run with status 0.
for display in "" $nowhere; do
  env -u WAYLAND_DISPLAY DISPLAY=$display "$reelboard" --demo --dir "$work/demo" \
    >"$work/served" 2>"$work/err" &
  served=$!
  for _ in $(seq 300); do
    [ -s "$work/served" ] && break
    sleep 0.1
  done
  kill -TERM "$served"
  wait "$served"
  status=$?
  if [ "$status" -ne 0 ] || ! head -n 1 "$work/served" | grep -q "^http://127\.0\.0\.1:[1-9]"; then
    echo "FAIL: the demo with DISPLAY=\"$display\": status $status, first line:" >&2
    head -n 1 "$work/served" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "every exit status as expected"
exit "$failures"
