#!/usr/bin/env bash
# Builds Fistfall (optimised) and starts it; arguments go to the game, e.g. --headless --frames 600.
# Installs missing system packages first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build="${FISTFALL_BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFISTFALL_TESTS=OFF -DFISTFALL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fistfall
exec "$build/fistfall" "$@"
