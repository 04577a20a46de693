#!/usr/bin/env bash
# Builds the store benchmark in its own folder and runs it; the database lives in a temporary
# folder on the file system given as the first argument (default: the system's temp folder).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${BUILD_DIR:-/tmp/lumotern-database-bench}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target database_bench >/dev/null
"$build/database_bench" "${1:-${TMPDIR:-/tmp}}"
