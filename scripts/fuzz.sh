#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the fuzz targets (clang, libFuzzer, address and
# undefined-behaviour sanitizers) and runs each of them for SECONDS seconds
# (default 60) under libFuzzer's limit of resident memory, which an input that
# makes a reader hold more fails. The corpus grows in <build>/fuzz-corpus/NAME;
# inputs that crash are kept in <build>/fuzz-artifacts/NAME. ZELTOR_FUZZ_BUILD names the
# build folder (default build-fuzz).
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELTOR_FUZZ_BUILD:-$root/build-fuzz}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DZELTOR_FUZZ=ON -DZELTOR_TESTS=OFF \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzzers

status=0
shopt -s nullglob
lists=("$build"/fuzzers/*.txt)
[[ ${#lists[@]} -gt 0 ]] || { echo "fuzz.sh: no fuzz targets" >&2; exit 1; }
for list in "${lists[@]}"; do
    name=$(basename "$list" .txt)
    exe=$(sed -n 1p "$list")
    seeds=$(sed -n 2p "$list")
    [[ -x $exe ]] || continue # a target that is gone
    corpus=$build/fuzz-corpus/$name
    artifacts=$build/fuzz-artifacts/$name
    log=$build/fuzz-logs/$name.log
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    echo "== $name: $seconds s"
    if "$exe" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1; then
        grep -E "^stat::(number_of_executed_units|peak_rss_mb)" "$log" | tr '\n' ' '
        echo
    else
        echo "FAILED: $name (log: $log)"
        tail -n 40 "$log"
        status=1
    fi
done
exit $status
