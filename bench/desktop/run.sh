#!/usr/bin/env bash
# Desktop benchmarks, run by hand: start-up and quit times in both themes, the frames seen in each
# theme, idle memory of the real lumotern with a given number of projects, and the WebKit
# carrier's bridge round trip. Prints its figures.
# Usage: bench/desktop/run.sh <lumotern executable> [runs] [projects]
# IDLE_SECONDS (default 10) is how long the window idles before its memory is read; the page
# process trims itself at its memory poll, every 10 s.
set -euo pipefail

LUMOTERN=$(realpath "${1:?usage: run.sh <lumotern executable> [runs]}")
RUNS=${2:-5}
PROJECTS=${3:-1}
IDLE_SECONDS=${IDLE_SECONDS:-10}
HERE=$(cd "$(dirname "$0")" && pwd)
# One build folder per checkout: CMake refuses a folder configured from another source tree.
BUILD=${BENCH_BUILD_DIR:-/tmp/lumotern-bench-desktop-$(echo "$HERE" | md5sum | cut -c1-8)}
WORK=$(mktemp -d /tmp/lumotern-bench.XXXXXX)
XVFB_PID=""
cleanup() {
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

cmake -S "$HERE" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j 2 --target window-timer bridge-bench >/dev/null

# Xvfb picks a free display itself and writes its number once it accepts clients: choosing one
# here first races with other runs starting at the same time.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.1; done
DISPLAY_NUMBER=$(head -1 "$WORK/display")
export DISPLAY=":$DISPLAY_NUMBER"
export XDG_DATA_HOME="$WORK/data" XDG_CACHE_HOME="$WORK/cache" XDG_CONFIG_HOME="$WORK/config" NO_AT_BRIDGE=1

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

export LUMOTERN_DB_PATH="$WORK/startup.db"
"$BUILD/window-timer" "$LUMOTERN" 0 >/dev/null  # first run creates and migrates the database
sqlite3 "$LUMOTERN_DB_PATH" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $PROJECTS)
  INSERT INTO projects (uid, name, description, iconColor) SELECT printf('00000000-0000-4000-8000-%012d', i),
  'Project ' || i, 'Endpoints of service ' || i, '#245f92' FROM n"
for theme in light dark; do
  echo "== start-up, $theme theme ($RUNS runs, $PROJECTS projects, no window manager) =="
  sqlite3 "$LUMOTERN_DB_PATH" "INSERT INTO settings(key, value) VALUES('theme', '$theme') ON CONFLICT(key) DO UPDATE SET value = excluded.value"
  rm -f "$WORK"/run*
  for i in $(seq "$RUNS"); do
    "$BUILD/window-timer" "$LUMOTERN" 0 | grep -E '_ms|^frames' >"$WORK/run$i"
  done
  for key in shown_ms first_paint_ms content_ms quit_ms; do
    echo "$key median $(cat "$WORK"/run* | awk -v k=$key '$1 == k {print $2}' | median)  (runs: $(cat "$WORK"/run* | awk -v k=$key '$1 == k {printf "%s ", $2}'))"
  done
  echo "frames seen light/dark per run: $(cat "$WORK"/run* | awk '$1 == "frames" {printf "%s/%s ", $3, $5}')"
done

echo "== idle memory, $IDLE_SECONDS s after the page has drawn ($PROJECTS projects) =="
"$BUILD/window-timer" "$LUMOTERN" "$IDLE_SECONDS" | grep -Ev '^(shown|first_paint|content|quit)_ms |^frames '

echo "== bridge round trips through the WebKit carrier =="
export LUMOTERN_DB_PATH="$WORK/bridge.db"
"$BUILD/bridge-bench" >/dev/null
sqlite3 "$LUMOTERN_DB_PATH" "SELECT key, value FROM settings WHERE key IN ('bench_bridge', 'bench_error')" |
  sed 's/[{]"count/\n  {"count/g; s/,"/, "/g'
