#!/usr/bin/env bash
# Builds the benchmarks in Release form (build-bench) and runs every one; each
# measures its own anchor in the same run. bench_open runs twice: on the
# offscreen platform and in an X server of its own (Xvfb). At the end one line
# per figure shows it beside its anchor and its goal.
#   scripts/bench.sh [--busy] [benchmark arguments]
# --busy first loads the machine as a busy one is loaded: ZELTOR_BUSY_LOAD
# processes (3 per core unless set), half of them moving memory, half
# spinning, stopped when the script ends.
# Arguments go to every benchmark, e.g. --benchmark_filter=rotate.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
busy=0
if [[ ${1:-} == --busy ]]; then
    busy=1
    shift
fi
"$root/scripts/install-deps.sh"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTOR_BENCH=ON \
    -DZELTOR_TESTS=OFF >/dev/null
cmake --build "$build" --target zeltor_benchmarks -j "$(nproc)"

results="$build/results"
rm -rf "$results"
mkdir -p "$results"

helpers=()
stop_helpers() {
    for pid in "${helpers[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap stop_helpers EXIT

if ((busy)); then
    load=${ZELTOR_BUSY_LOAD:-$((3 * $(nproc)))}
    for ((i = 0; i < load; ++i)); do
        if ((i % 2)); then
            (exec bash -c 'while :; do :; done') &
        else
            (exec dd if=/dev/zero of=/dev/null bs=8M status=none) &
        fi
        helpers+=($!)
    done
    export ZELTOR_BENCH_BUSY=1 # the benchmarks' goals for a busy machine
    sleep 5 # until the load average shows it
    echo "== busy: $load load processes; load average $(cut -d' ' -f1-3 /proc/loadavg)"
fi

# An X server on a display of its own choosing, for the X11 run.
display=
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$results/display" >/dev/null 2>&1 &
    helpers+=($!)
    for ((i = 0; i < 100; ++i)); do
        display=$(head -n1 "$results/display" 2>/dev/null || true)
        [[ -n $display ]] && break
        sleep 0.1
    done
fi

status=0
run() { # label, executable, arguments...
    local label=$1 exe=$2
    shift 2
    echo "== $label"
    "$exe" --benchmark_out="$results/$label.json" --benchmark_out_format=json "$@" || status=1
}
for b in "$build"/bench-bin/*; do
    [[ -x "$b" && -f "$b" ]] || continue
    name=$(basename "$b")
    if [[ $name == bench_open ]]; then
        QT_QPA_PLATFORM=offscreen run "$name-offscreen" "$b" "$@"
        if [[ -n $display ]]; then
            DISPLAY=:$display QT_QPA_PLATFORM=xcb run "$name-x11" "$b" "$@"
        else
            echo "== $name-x11: no Xvfb, not run"
        fi
    else
        QT_QPA_PLATFORM=offscreen run "$name" "$b" "$@"
    fi
done

echo
echo "== figures ($( ((busy)) && echo busy || echo calm); load average $(cut -d' ' -f1-3 /proc/loadavg))"
python3 "$root/scripts/benchtable.py" "$results"/*.json
exit $status
