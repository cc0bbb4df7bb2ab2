#!/usr/bin/env bash
# Builds the benchmarks in Release form (build-bench) and runs every one.
# Each reports its own anchor, measured in the same run, beside its time.
# Arguments go to every benchmark, e.g. --benchmark_filter=rotate.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTOR_BENCH=ON \
    -DZELTOR_TESTS=OFF >/dev/null
cmake --build "$build" --target zeltor_benchmarks -j "$(nproc)"
status=0
for b in "$build"/bench-bin/*; do
    [[ -x "$b" && -f "$b" ]] || continue
    echo "== $(basename "$b")"
    "$b" "$@" || status=1
done
exit $status
