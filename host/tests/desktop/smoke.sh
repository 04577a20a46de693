#!/usr/bin/env bash
# Desktop smoke test: runs the real lumotern under Xvfb with openbox and checks the window, the
# saving and restoring of its bounds, every quit path and the start-up failure lines.
# Usage: smoke.sh <absolute build dir>   (the folder that holds the lumotern executable)
set -uo pipefail

BUILD_DIR=${1:?usage: smoke.sh <absolute build dir>}
LUMOTERN="$BUILD_DIR/lumotern"
[[ -x $LUMOTERN ]] || { echo "smoke: $LUMOTERN is missing"; exit 1; }

WORK=$(mktemp -d /tmp/lumotern-smoke.XXXXXX)
XVFB_PID="" WM_PID="" APP_PID=""
failures=0

cleanup() {
  for pid in $APP_PID $WM_PID $XVFB_PID; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  # WebKit's helper processes may still be writing their caches for a moment.
  rm -rf "$WORK" 2>/dev/null || { sleep 1; rm -rf "$WORK"; }
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
expect_equal() {  # expect_equal <actual> <expected> <what>
  if [[ $1 == "$2" ]]; then pass "$3"; else fail "$3: got '$1', expected '$2'"; fi
}

# Xvfb picks a free display itself and writes its number once it accepts clients: choosing one
# here first races with other runs starting at the same time.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.1; done
DISPLAY_NUMBER=$(head -1 "$WORK/display")
export DISPLAY=":$DISPLAY_NUMBER"
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
sleep 1

# The app's own data (local storage, caches) stays inside the scratch folder.
export XDG_DATA_HOME="$WORK/data" XDG_CACHE_HOME="$WORK/cache" XDG_CONFIG_HOME="$WORK/config" NO_AT_BRIDGE=1
export GSETTINGS_BACKEND=memory

start_app() {  # start_app <db path> <log name>
  LUMOTERN_DB_PATH="$1" "$LUMOTERN" >"$WORK/$2.out" 2>"$WORK/$2.err" &
  APP_PID=$!
}

# Prints the id of the visible window titled exactly "Lumotern" once it is shown.
wait_for_window() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name '^Lumotern$' 2>/dev/null | head -1)
    if [[ -n $id ]]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

geometry() {  # prints "W H X Y"
  xdotool getwindowgeometry "$1" | awk '/Position/ {split($2, p, ","); x = p[1]; y = p[2]} /Geometry/ {split($2, g, "x"); w = g[1]; h = g[2]} END {print w, h, x, y}'
}

wait_for_exit() {
  for _ in $(seq 200); do
    kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID"; local rc=$?; APP_PID=""; return $rc; }
    sleep 0.1
  done
  kill "$APP_PID"; wait "$APP_PID"; APP_PID=""
  return 124
}

bounds_of() {  # prints "W H X Y" as saved in the database
  sqlite3 "$1" "SELECT group_concat(value, ' ') FROM (SELECT value FROM settings WHERE key IN
    ('window_width','window_height','window_x','window_y') ORDER BY CASE key WHEN 'window_width' THEN 1
    WHEN 'window_height' THEN 2 WHEN 'window_x' THEN 3 ELSE 4 END)"
}

save_bounds() {  # save_bounds <db> <width> <height> <x> <y>; an empty value removes that row
  local db=$1 key value
  shift
  for key in window_width window_height window_x window_y; do
    value=$1
    shift
    if [[ -n $value ]]; then
      sqlite3 "$db" "INSERT INTO settings(key, value) VALUES('$key', '$value')
        ON CONFLICT(key) DO UPDATE SET value = excluded.value"
    else
      sqlite3 "$db" "DELETE FROM settings WHERE key = '$key'"
    fi
  done
}

# The title bar's close control sits at the top-right corner: 46 wide, 58 high. On a busy machine
# the page may not have drawn it yet, so the click is repeated until the process ends.
close_through_interface() {
  local w h x y
  read -r w h x y < <(geometry "$1")
  for _ in $(seq 10); do
    xdotool mousemove $((x + w - 23)) $((y + 29)) click 1
    for _ in $(seq 20); do
      kill -0 "$APP_PID" 2>/dev/null || return 0
      sleep 0.1
    done
  done
}

# The window manager's close (Alt+F4 in openbox), repeated in case a key press was lost.
close_through_window_manager() {
  for _ in $(seq 10); do
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    xdotool key alt+F4
    for _ in $(seq 20); do
      kill -0 "$APP_PID" 2>/dev/null || return 0
      sleep 0.1
    done
  done
}

interface_has_close_control() {
  grep -qa "Close application" "$LUMOTERN"
}

# 1. First run: hidden until ready, then shown at 1280x720 centred; a quit saves the bounds.
DB1="$WORK/first/lumotern.db"
start_app "$DB1" first
if win=$(wait_for_window); then
  expect_equal "$(geometry "$win")" "1280 720 320 180" "first run shows 1280x720 centred"
  expect_equal "$(xdotool getwindowname "$win")" Lumotern "window title"
  sleep 3
  import -window root "$BUILD_DIR/desktop-smoke.png"
  centre=$(convert "$BUILD_DIR/desktop-smoke.png" -crop "1x1+960+540" -format '%[hex:p{0,0}]' info:)
  [[ ${centre:0:6} != 000000 ]] && pass "window content painted (centre pixel #${centre:0:6})" \
    || fail "window centre is black: nothing painted"
  echo "screenshot: $BUILD_DIR/desktop-smoke.png"
  # Painting is on the CPU without a graphics device; the window's process has no use for a GL driver.
  if ! compgen -G "/dev/dri/renderD*" >/dev/null && [[ ! -e /dev/nvidiactl ]]; then
    gl_libraries=$(grep -oE '[^/ ]*(swrast_dri|libLLVM|libgallium)[^ ]*' "/proc/$APP_PID/maps" | sort -u | tr '\n' ' ')
    [[ -z $gl_libraries ]] && pass "no GL driver loaded in the window's process" \
      || fail "the window's process loaded a GL driver without a graphics device: $gl_libraries"
  fi
  if interface_has_close_control; then
    close_through_interface "$win"
    how="the interface's close control"
  else
    echo "note: the interface has no close control yet; closing through the window manager"
    close_through_window_manager "$win"
    how="the window manager"
  fi
  wait_for_exit && pass "quit through $how exits with status 0" || fail "quit through $how (status $?)"
  expect_equal "$(bounds_of "$DB1")" "1280 720 320 180" "quit saved the window bounds"
  grep -qx "\[Lumotern\] Initializing database at: $DB1" "$WORK/first.out" && pass "start-up line" \
    || fail "missing start-up line in $(cat "$WORK/first.out")"
  grep -qx "Closing database connection..." "$WORK/first.out" && pass "shutdown line" || fail "missing shutdown line"
else
  fail "no window titled Lumotern appeared"
fi

# 1b. Every frame from the window's showing is in the stored theme: the page has drawn itself
# before the window appears, and the window is painted in the theme's colour.
frame_brightness() {  # mean brightness of the window, 0 (black) to 1 (white)
  import -window "$1" -resize 32x32 -colorspace gray -format '%[fx:mean]' info: 2>/dev/null
}
for theme in light dark; do
  sqlite3 "$DB1" "INSERT INTO settings(key, value) VALUES('theme', '$theme') ON CONFLICT(key) DO UPDATE SET value = excluded.value"
  start_app "$DB1" "theme-$theme"
  if win=$(wait_for_window); then
    wrong=""
    for _ in $(seq 15); do
      mean=$(frame_brightness "$win")
      [[ -z $mean ]] && continue
      if [[ $theme == light ]]; then
        awk -v m="$mean" 'BEGIN {exit !(m < 0.5)}' && wrong+=" $mean"
      else
        awk -v m="$mean" 'BEGIN {exit !(m > 0.5)}' && wrong+=" $mean"
      fi
      sleep 0.05
    done
    [[ -z $wrong ]] && pass "$theme theme from the first frame shown" || fail "$theme theme: frames of the other theme (brightness$wrong)"
    close_through_window_manager "$win"
    wait_for_exit
  else
    fail "$theme theme: no window"
  fi
done
sqlite3 "$DB1" "DELETE FROM settings WHERE key = 'theme'"

# 2. A saved size and position are restored; a window-manager quit saves the moved bounds too.
save_bounds "$DB1" 1100 700 50 60
start_app "$DB1" restore
if win=$(wait_for_window); then
  expect_equal "$(geometry "$win")" "1100 700 50 60" "saved size and position restored"
  xdotool windowmove --sync "$win" 200 150
  sleep 0.3
  close_through_window_manager "$win"
  wait_for_exit && pass "window-manager quit exits with status 0" || fail "window-manager quit"
  expect_equal "$(bounds_of "$DB1")" "1100 700 200 150" "window-manager quit saved the moved bounds"
else
  fail "no window on the second start"
fi

# 3. Size and position are restored independently.
restores() {  # restores <what> <expected W H X Y> <saved width> <height> <x> <y>
  local what=$1 expected=$2
  shift 2
  save_bounds "$DB1" "$@"
  start_app "$DB1" independent
  if win=$(wait_for_window); then
    expect_equal "$(geometry "$win")" "$expected" "$what"
    close_through_window_manager "$win"
    wait_for_exit
  else
    fail "$what: no window"
  fi
}
restores "a saved width of 900 restores only the position" "1280 720 40 70" 900 700 40 70
restores "without window_y the size is restored and centred" "1000 650 460 215" 1000 650 300 ""
restores "a size that is not a whole number is not restored" "1280 720 40 70" 1100.5 700 40 70

# 4. A store folder that cannot be created: one error line, and the window still appears.
start_app "/dev/null/lumotern/lumotern.db" nostore
if win=$(wait_for_window); then
  pass "window appears without a store"
  timeout 5 xdotool windowsize --sync "$win" 500 400
  read -r w h _ < <(geometry "$win")
  expect_equal "$w $h" "960 640" "the window cannot be made smaller than 960x640"
  close_through_window_manager "$win"; wait_for_exit
else
  fail "no window without a store"
fi
errors=$(grep -c "^Error initializing database: failed to create db directory: " "$WORK/nostore.out")
[[ $errors == 1 ]] && pass "one 'Error initializing database: failed to create db directory: ...' line" \
  || fail "expected one store error line, got: $(cat "$WORK/nostore.out")"
grep -q "Closing database connection" "$WORK/nostore.out" && fail "shutdown closed a store that never opened" \
  || pass "no shutdown line without a store"

# 5. No display: "Error: ..." on standard error, exit status 0.
DISPLAY=":$((DISPLAY_NUMBER + 1000))" LUMOTERN_DB_PATH="$WORK/nodisplay.db" "$LUMOTERN" >"$WORK/nodisplay.out" 2>"$WORK/nodisplay.err"
rc=$?
[[ $rc == 0 ]] && grep -q "^Error: " "$WORK/nodisplay.err" && pass "no display: 'Error: ...' and status 0" \
  || fail "no display: status $rc, stderr $(cat "$WORK/nodisplay.err")"

# 6. Negative coordinates (a screen left of the main one) are asked for as they are. Window
# managers keep new windows on screen, so this one runs without openbox.
kill "$WM_PID" && wait "$WM_PID" 2>/dev/null
WM_PID=""
save_bounds "$DB1" 1100 700 -40 -20
start_app "$DB1" negative
if win=$(wait_for_window); then
  expect_equal "$(geometry "$win")" "1100 700 -40 -20" "negative coordinates restored as they are"
  if interface_has_close_control; then
    close_through_interface "$win"
    wait_for_exit
    expect_equal "$(bounds_of "$DB1")" "1100 700 -40 -20" "negative coordinates saved as they are"
  fi
else
  fail "no window with negative coordinates"
fi

# 7. The native open and save dialogs and the page's message channels, through real GTK and WebKit.
DISPLAY_TESTS="$BUILD_DIR/host/tests/shell/shell_display_tests"
if [[ -x $DISPLAY_TESTS ]]; then
  "$DISPLAY_TESTS" --gtest_brief=1 >"$WORK/display_tests.log" 2>&1 && pass "dialog and script bridge tests" \
    || { cat "$WORK/display_tests.log"; fail "dialog and script bridge tests"; }
else
  fail "display tests: $DISPLAY_TESTS is missing"
fi

# 8. A crashed page process is replaced and the interface loaded again. One that crashes again
# soon after ends the application with one error line, through the usual quit.
page_process() { pgrep -n -P "$APP_PID" -x WebKitWebProces; }
DB8="$WORK/crash/lumotern.db"
start_app "$DB8" crash
if win=$(wait_for_window); then
  first=$(page_process)
  kill -KILL "$first"
  second=""
  for _ in $(seq 100); do
    second=$(page_process)
    [[ -n $second && $second != "$first" ]] && break
    sleep 0.1
  done
  if [[ -n $second && $second != "$first" ]] && kill -0 "$APP_PID" 2>/dev/null; then
    pass "a crashed page process is replaced"
  else
    fail "no new page process after a crash (was $first, now '$second')"
  fi
  # Killed during its launch handshake, the process takes WebKit down with it; let it start first.
  sleep 3
  kill -KILL "$second"
  wait_for_exit
  rc=$?
  expect_equal "$rc" 0 "a second crash soon after ends the application"
  expect_equal "$(grep -c . "$WORK/crash.err")" 1 "one line on standard error"
  expect_equal "$(cat "$WORK/crash.err")" "Error: the interface stopped again right after a reload; quitting" "the error line"
  expect_equal "$(bounds_of "$DB8")" "1280 720 320 180" "the quit after a second crash saves the bounds"
else
  fail "no window for the crash test"
fi

# 9. Hover states and tooltips follow the pointer when the page changes under it: the settings
# button's tooltip must not stay over the dialog the click opened. A shown tooltip is one more
# visible top-level window.
top_level_windows() { xdotool search --onlyvisible --maxdepth 1 --class '' 2>/dev/null | wc -l; }
DB9="$WORK/tooltip/lumotern.db"
start_app "$DB9" tooltip
if win=$(wait_for_window); then
  sleep 3
  read -r w h x y < <(geometry "$win")
  settings_x=$((x + w - 170)) settings_y=$((y + 29))
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 1
  bare=$(top_level_windows)
  xdotool mousemove "$settings_x" "$settings_y"
  sleep 1.5
  expect_equal "$(top_level_windows)" $((bare + 1)) "the settings button shows its tooltip"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 1
  xdotool mousemove "$settings_x" "$settings_y" click 1
  sleep 2
  expect_equal "$(top_level_windows)" "$bare" "no tooltip left over the dialog a click opened"
  kill -TERM "$APP_PID"
  wait_for_exit
else
  fail "no window for the tooltip test"
fi

if ((failures)); then
  echo "desktop smoke: $failures failure(s)"
  exit 1
fi
echo "desktop smoke: all passed"
