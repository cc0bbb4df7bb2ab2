#!/usr/bin/env bash
# Builds ZELTOR and starts it in the current directory (zeltor.ini lives here).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DZELTOR_TESTS=OFF >/dev/null
cmake --build "$root/build" --target zeltor
exec "$root/build/viewer/zeltor" "$@"
