#!/usr/bin/env bash
# Builds the fuzz targets with afl++'s GCC plugin and runs one target, or each in turn, for a
# given time at the lowest priority. Not part of the test run; installs afl++ when missing.
#   bench/fuzz/run.sh [TARGET|all] [SECONDS per target, default 600]
# Targets: bridge_dispatch response_shaping gzip multipart redirect_url argument_binding date_time
# Findings land in build/fuzz/out/TARGET/default/crashes; once fixed, copy each into
# bench/fuzz/found/TARGET/ so that the tests replay it from then on.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
target="${1:-all}"
seconds="${2:-600}"
build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
targets=(bridge_dispatch response_shaping gzip multipart redirect_url argument_binding date_time)

if ! command -v afl-g++-fast >/dev/null 2>&1; then
  SUDO=()
  ((EUID == 0)) || SUDO=(sudo)
  "${SUDO[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends afl++
fi

# afl++'s GCC plugin checks the exact build of g++ and refuses a distribution update of it; then
# g++'s own trace-pc coverage feeds afl++'s runtime instead.
if echo 'int main() {}' | AFL_QUIET=1 afl-g++-fast -x c++ - -o /tmp/lumotern-afl-probe.$$ >/dev/null 2>&1; then
  compiler=(-DCMAKE_CXX_COMPILER=afl-g++-fast -DLUMOTERN_AFL_RUNTIME=OFF)
else
  echo "afl-g++-fast refuses this g++ build; instrumenting with g++ -fsanitize-coverage=trace-pc"
  compiler=(-DCMAKE_CXX_COMPILER=g++ -DLUMOTERN_AFL_RUNTIME=ON)
fi
rm -f /tmp/lumotern-afl-probe.$$
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler[@]}" >/dev/null
cmake --build "$build" -j2 >/dev/null

if [[ $target != all ]]; then
  [[ " ${targets[*]} " == *" $target "* ]] || { echo "unknown target $target (${targets[*]})" >&2; exit 2; }
  targets=("$target")
fi

# The machine is shared: no CPU binding, no frequency or core-dump checks, plain status lines.
export AFL_NO_AFFINITY=1 AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_UI=1 AFL_AUTORESUME=1
for name in "${targets[@]}"; do
  out="$build/out/$name"
  mkdir -p "$out"
  echo "fuzzing $name for ${seconds}s"
  nice -n 19 afl-fuzz -i "$here/seeds/$name" -o "$out" -V "$seconds" -t 2000+ -- "$build/afl_driver" "$name" \
    >"$out/afl.log" 2>&1 || { echo "afl-fuzz failed for $name, see $out/afl.log" >&2; tail -20 "$out/afl.log" >&2; }
  stats="$out/default/fuzzer_stats"
  if [[ -f $stats ]]; then
    awk -F' *: ' -v name="$name" '
      { v[$1] = $2 }
      END { printf "%s: %s execs, %s execs/s, %s paths (corpus), %s crashes, %s hangs, %s s\n",
            name, v["execs_done"], v["execs_per_sec"], v["corpus_count"], v["saved_crashes"], v["saved_hangs"],
            v["run_time"] }' "$stats"
  fi
done
