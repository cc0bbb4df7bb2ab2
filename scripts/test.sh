#!/usr/bin/env bash
# Builds everything and runs every test:
#   scripts/test.sh          all stages below, in order
#   scripts/test.sh normal   the whole suite in an ordinary build (build/), end-to-end included
#   scripts/test.sh locales  the unit tests of build/ again under de_DE and fr_FR, whose
#                            decimal point is a comma
#   scripts/test.sh asan     the whole suite again with AddressSanitizer and UBSan (build-asan/)
#   scripts/test.sh tsan     the reader-thread tests with ThreadSanitizer (build-tsan/)
#   scripts/test.sh fuzz     every fuzz target for a short while (build-fuzz/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
jobs=$(nproc)
stages=("$@")
[[ ${#stages[@]} -gt 0 ]] || stages=(normal locales asan tsan fuzz)

configure() { # folder, extra cmake arguments...
    local dir=$1
    shift
    cmake -S "$root" -B "$root/$dir" -G Ninja -DZELTOR_TESTS=ON "$@" >/dev/null
    cmake --build "$root/$dir" -j "$jobs"
}

for stage in "${stages[@]}"; do
    echo "== $stage"
    case $stage in
    normal)
        configure build
        ctest --test-dir "$root/build" --output-on-failure -j "$jobs" --no-tests=error
        ;;
    locales)
        configure build
        for locale in de_DE.UTF-8 fr_FR.UTF-8; do
            echo "-- LC_ALL=$locale"
            LC_ALL=$locale ctest --test-dir "$root/build" --output-on-failure -j "$jobs" \
                --no-tests=error -LE e2e
        done
        ;;
    asan)
        configure build-asan -DZELTOR_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
            LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp \
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" \
            --no-tests=error -LE e2e
        ;;
    tsan)
        configure build-tsan -DZELTOR_SANITIZE=thread -DCMAKE_BUILD_TYPE=Debug
        TSAN_OPTIONS="halt_on_error=1 suppressions=$root/scripts/tsan.supp" \
            ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs" \
            --no-tests=error -L thread
        ;;
    fuzz)
        "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-10}"
        ;;
    *)
        echo "unknown stage: $stage" >&2
        exit 2
        ;;
    esac
done
