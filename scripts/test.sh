#!/usr/bin/env bash
# Builds everything and runs every test. Widgets draw offscreen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
jobs=$(nproc)
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DZELTOR_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --no-tests=error
