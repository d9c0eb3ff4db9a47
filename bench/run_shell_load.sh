#!/bin/sh
# Load on the web shell, loopback only, every phase ending by itself:
# 1. 50 clients for 30 seconds against `reelboard --serve` on the synthetic
#    20,000-movie collection, 48 fetching thumbnails at random and 2 the
#    wall page: requests per second, 99th-percentile latency and errors of
#    each group.
# 2. Thumbnails alone from 50 clients, from the shell and from nginx serving
#    the same files, taking turns (10 seconds each, twice): the shell's rate
#    as a share of nginx's.
#
# usage: bench/run_shell_load.sh [FOLDER]
#
# FOLDER, BUILD_DIR: as for run_foundation.sh. The load comes from wrk
# (event-driven, so one thread drives all 50 connections and leaves the
# second core to the server) and the reference is nginx; both are Debian's
# packages, installed here with apt-get when missing and run as root
# (otherwise: apt-get install wrk nginx).
set -eu

temporary_data=yes
[ $# -eq 0 ] || temporary_data=no
. "$(dirname "$0")/bench_setup.sh"
for package in wrk nginx; do
  if ! PATH=$PATH:/usr/sbin command -v "$package" >/dev/null; then
    [ "$(id -u)" -eq 0 ] || { echo "needs $package: apt-get install $package" >&2; exit 1; }
    apt-get install -y --no-install-recommends "$package" >/dev/null
  fi
done
nginx=$(PATH=$PATH:/usr/sbin command -v nginx)
build_targets reelboard
make_collection collection

run=$(mktemp -d /tmp/reelboard-load.XXXXXX)
shell_pid=
nginx_pid=
finish() {
  [ -z "$shell_pid" ] || kill "$shell_pid" 2>/dev/null || true
  [ -z "$nginx_pid" ] || kill "$nginx_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$run"
  [ "$temporary_data" = no ] || rm -rf "$data"
}
trap finish EXIT

# The shell, with every download sent to a closed loopback port: lookups and
# poster downloads fail at once, and nothing leaves the machine.
env -u no_proxy -u NO_PROXY http_proxy=http://127.0.0.1:9 \
  REELBOARD_BING_HOST=127.0.0.1:9 REELBOARD_SOGOU_HOST=127.0.0.1:9 REELBOARD_UPDATE_HOST= \
  "$build_dir/reelboard" --serve 127.0.0.1:0 --dir "$data/collection-work" \
  >"$run/address" 2>"$run/shell.log" &
shell_pid=$!
while [ ! -s "$run/address" ]; do sleep 0.1; done
address=$(head -n 1 "$run/address")
origin=${address%%/\?token=*}
cookie="reelboard-${origin##*:}=${address##*token=}"

# Ready once "/" leads to the wall; quiet once the run's workers are done.
until curl -s -o /dev/null -w '%{redirect_url}' -H "Cookie: $cookie" "$origin/" |
  grep -q 'menu\.html$'; do sleep 0.5; done
ticks() { awk '{print $14 + $15}' "/proc/$shell_pid/stat"; }
before=$(ticks)
for _ in $(seq 120); do
  sleep 1
  now=$(ticks)
  [ $((now - before)) -gt 2 ] || break
  before=$now
done

curl -s -H "Cookie: $cookie" "$origin/menu.html" -o "$run/wall.html"
echo /menu.html >"$run/wall.paths"
python3 - "$run/wall.html" >"$run/thumbnails.paths" <<'PY'
import html, re, sys, urllib.parse
page = open(sys.argv[1], encoding="utf-8", errors="surrogateescape").read()
for source in re.findall(r"src='([^']*\.thumb\.jpg)'", page):
    print(urllib.parse.quote(html.unescape(source), safe="/%", errors="surrogateescape"))
PY
echo "wall page: $(wc -c <"$run/wall.html") bytes," \
  "$(wc -l <"$run/thumbnails.paths") thumbnails"

# load NAME CONNECTIONS SECONDS PATHS ORIGIN: one wrk client group.
load() {
  NAME=$1 PATHS=$4 COOKIE=$cookie wrk -t1 -c"$2" -d"$3"s --timeout 10s \
    -s "$source_dir/bench/shell_load.lua" "$5" | grep '^RESULT'
}

echo
echo "== 50 clients for 30 s: wall and thumbnails from the shell"
load wall 2 30 "$run/wall.paths" "$origin" >"$run/mixed-wall" &
wall_load=$!
load thumbnails 48 30 "$run/thumbnails.paths" "$origin" >"$run/mixed"
wait "$wall_load"
cat "$run/mixed-wall" >>"$run/mixed"
cat "$run/mixed"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$run/nginx"
user=
[ "$(id -u)" -ne 0 ] || user="user root;"
cat >"$run/nginx/nginx.conf" <<CONF
$user
worker_processes 2;
daemon off;
pid $run/nginx/nginx.pid;
error_log $run/nginx/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  tcp_nodelay on;
  keepalive_requests 1000;
  types { image/jpeg jpg; }
  client_body_temp_path $run/nginx/body;
  proxy_temp_path $run/nginx/proxy;
  fastcgi_temp_path $run/nginx/fastcgi;
  uwsgi_temp_path $run/nginx/uwsgi;
  scgi_temp_path $run/nginx/scgi;
  server {
    listen 127.0.0.1:$port;
    location / { return 404; }
    location ^~ $data/collection/ { root /; }
  }
}
CONF
"$nginx" -p "$run/nginx" -e "$run/nginx/error.log" -c "$run/nginx/nginx.conf" &
nginx_pid=$!
until curl -s -o /dev/null "http://127.0.0.1:$port/"; do sleep 0.1; done

echo
echo "== thumbnails alone, 50 clients, taking turns for 10 s each"
for round in 1 2; do
  load nginx 50 10 "$run/thumbnails.paths" "http://127.0.0.1:$port" >>"$run/alone"
  load shell 50 10 "$run/thumbnails.paths" "$origin" >>"$run/alone"
done
cat "$run/alone"

echo
awk '
  FILENAME ~ /mixed$/ { printf "%-11s %8.0f requests/s  p99 %7.2f ms  %d errors\n", $2, $3, $4, $5 }
  FILENAME ~ /alone$/ { rate[$2] += $3; errors[$2] += $5 }
  END {
    printf "thumbnails alone: shell %.0f/s, nginx %.0f/s, shell/nginx %.2f (errors %d, %d)\n",
           rate["shell"] / 2, rate["nginx"] / 2, rate["shell"] / rate["nginx"],
           errors["shell"], errors["nginx"]
  }' "$run/mixed" "$run/alone"
