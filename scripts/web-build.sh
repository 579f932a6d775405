#!/usr/bin/env bash
# Builds the browser version into build/web/: index.html, fistfall.js, fistfall.wasm and
# fistfall.data (the fonts). Installs what it lacks first (Debian's emscripten and friends);
# the libraries are built once into a cache outside the clone (scripts/web-deps.sh).
# Serve it with scripts/web-serve.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" web

prefix=$("$root/scripts/web-deps.sh" | tail -1)
build="${FISTFALL_WEB_BUILD_DIR:-$root/build/web-cmake}"
out="${FISTFALL_WEB_OUT:-$root/build/web}"
# Debian's emscripten finds its JavaScript tools (acorn, for the optimiser) among Node's.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFISTFALL_TESTS=OFF -DFISTFALL_BENCH=OFF -DFISTFALL_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$build" -j "${FISTFALL_JOBS:-$(nproc)}" --target fistfall fistfall_float_text_check

mkdir -p "$out"
cp "$root/web/index.html" "$build/fistfall.js" "$build/fistfall.wasm" "$build/fistfall.data" "$out/"
echo "web-build: $out ($(du -h "$out/fistfall.wasm" | cut -f1) of WebAssembly)"
