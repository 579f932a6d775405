#!/usr/bin/env bash
# Builds Fistfall with its tests and runs every test. Installs missing system packages first.
# FISTFALL_CI=1 turns warnings into errors and adds AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build="${FISTFALL_BUILD_DIR:-$root/build/test}"
strict=OFF
# The test sources are compiled unoptimised (the game they drive keeps its -O2): they are light
# to run and heavy to optimise. The sanitised CI build also skips debug information and the
# heavier optimisations: it builds in about half the time on a small machine, and the
# sanitizers still name the functions.
optimise=(-DFISTFALL_UNOPTIMISED_TESTS=ON)
if [ "${FISTFALL_CI:-0}" = 1 ]; then
  strict=ON
  optimise+=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG")
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${optimise[@]}" \
  -DFISTFALL_TESTS=ON -DFISTFALL_BENCH=ON -DFISTFALL_WERROR=$strict -DFISTFALL_SANITIZE=$strict
# FISTFALL_JOBS limits the compile jobs on a shared machine.
cmake --build "$build" -j "${FISTFALL_JOBS:-$(nproc)}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The tests run in one process per core, each taking its share of them: starting a sanitised
# binary once per test would cost more than most tests take.
shards=${FISTFALL_JOBS:-$(nproc)}
logs="$build/test-logs"
mkdir -p "$logs"
# Logs of an earlier run with more shards would be counted too.
rm -f "$logs"/shard-*.log
pids=()
for ((shard = 0; shard < shards; shard++)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
    "$build/tests/fistfall_tests" --gtest_brief=1 >"$logs/shard-$shard.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((shard = 0; shard < shards; shard++)); do
  if ! wait "${pids[$shard]}"; then
    failed=1
    echo "---- test shard $shard of $shards failed:"
    cat "$logs/shard-$shard.log"
  fi
done
passed=$(cat "$logs"/shard-*.log | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\./\1/p' |
  awk '{ sum += $1 } END { print sum + 0 }')
if [ "$failed" != 0 ]; then
  echo "Some tests failed (logs in $logs)."
  exit 1
fi
echo "All $passed tests passed in $shards shards (logs in $logs)."
