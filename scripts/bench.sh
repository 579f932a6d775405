#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; arguments go to Google Benchmark
# (e.g. --benchmark_filter=Routine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build="${FISTFALL_BUILD_DIR:-$root/build/bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFISTFALL_TESTS=OFF -DFISTFALL_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target fistfall_bench
exec "$build/bench/fistfall_bench" "$@"
