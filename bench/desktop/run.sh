#!/usr/bin/env bash
# Desktop benchmarks, run by hand: start-up times and idle memory of the real lumotern, and the
# WebKit carrier's bridge round trip. Prints its figures.
# Usage: bench/desktop/run.sh <lumotern executable> [runs]
set -euo pipefail

LUMOTERN=$(realpath "${1:?usage: run.sh <lumotern executable> [runs]}")
RUNS=${2:-5}
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${BENCH_BUILD_DIR:-/tmp/lumotern-bench-desktop}
WORK=$(mktemp -d /tmp/lumotern-bench.XXXXXX)
XVFB_PID=""
cleanup() {
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

cmake -S "$HERE" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j 2 --target window-timer bridge-bench >/dev/null

for n in $(seq 90 199); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { DISPLAY_NUMBER=$n; break; }
done
export DISPLAY=":$DISPLAY_NUMBER"
Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
export XDG_DATA_HOME="$WORK/data" XDG_CACHE_HOME="$WORK/cache" XDG_CONFIG_HOME="$WORK/config" NO_AT_BRIDGE=1

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "== start-up ($RUNS runs, existing database, no window manager) =="
export LUMOTERN_DB_PATH="$WORK/startup.db"
"$BUILD/window-timer" "$LUMOTERN" 0 >/dev/null  # first run creates and migrates the database
for i in $(seq "$RUNS"); do
  "$BUILD/window-timer" "$LUMOTERN" 0 | grep _ms >"$WORK/run$i"
done
for key in shown_ms first_paint_ms content_ms quit_ms; do
  echo "$key median $(cat "$WORK"/run* | awk -v k=$key '$1 == k {print $2}' | median)  (runs: $(cat "$WORK"/run* | awk -v k=$key '$1 == k {printf "%s ", $2}'))"
done

echo "== idle memory, 10 s after the page has drawn =="
"$BUILD/window-timer" "$LUMOTERN" 10 | grep -Ev '^(shown|first_paint|content|quit)_ms '

echo "== bridge round trips through the WebKit carrier =="
export LUMOTERN_DB_PATH="$WORK/bridge.db"
"$BUILD/bridge-bench" >/dev/null
sqlite3 "$LUMOTERN_DB_PATH" "SELECT key, value FROM settings WHERE key IN ('bench_bridge', 'bench_error')" |
  sed 's/[{]"count/\n  {"count/g; s/,"/, "/g'
