#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/web-build.sh), checks its float texts against
# the desktop's under Node, then plays it in headless Chromium (web/tests/browser.mjs), which
# leaves its screenshot and frame figures in build/web/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/web-build.sh"
build="${FISTFALL_WEB_BUILD_DIR:-$root/build/web-cmake}"
out="${FISTFALL_WEB_OUT:-$root/build/web}"

# Emscripten's Node glue loads the .wasm through fetch on newer Node versions, which cannot
# read a file path; the flag makes it read the file.
node_flags=()
if node --no-experimental-fetch -e '' 2>/dev/null; then node_flags=(--no-experimental-fetch); fi
node "${node_flags[@]}" "$build/fistfall_float_text_check.js"

(cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)
node "$root/web/tests/browser.mjs" "$out" "$out/browser-test.png"
