#!/usr/bin/env bash
# Builds Fistfall (optimised) and writes one screenshot under a virtual X server.
# Usage: scripts/screenshot.sh [FILE] [game arguments...]
#   e.g. scripts/screenshot.sh shot.png --scene sandbox --frames 60
# FILE defaults to screenshot.png; without --scene the sandbox is drawn.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

file="${1:-screenshot.png}"
shift || true
arguments=("$@")
if [[ " ${arguments[*]-} " != *" --scene "* ]]; then arguments+=(--scene sandbox); fi

build="${FISTFALL_BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFISTFALL_TESTS=OFF -DFISTFALL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fistfall
# The offscreen screen is large enough for the window at any size asked for.
exec xvfb-run -a -s "-screen 0 1080x1920x24" "$build/fistfall" --screenshot "$file" "${arguments[@]}"
