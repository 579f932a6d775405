#!/usr/bin/env bash
# Builds Fistfall with its tests and runs every test. Installs missing system packages first.
# FISTFALL_CI=1 turns warnings into errors and adds AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build="${FISTFALL_BUILD_DIR:-$root/build/test}"
strict=OFF
# The sanitised CI build skips debug information and the heavier optimisations: it compiles
# about a third faster on a small machine, and the sanitizers still name the functions.
optimise=()
if [ "${FISTFALL_CI:-0}" = 1 ]; then
  strict=ON
  optimise=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG")
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${optimise[@]}" \
  -DFISTFALL_TESTS=ON -DFISTFALL_BENCH=ON -DFISTFALL_WERROR=$strict -DFISTFALL_SANITIZE=$strict
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
