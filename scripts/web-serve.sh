#!/usr/bin/env bash
# Serves the browser build (scripts/web-build.sh) at http://127.0.0.1:8080/ (or the port given).
# Program arguments go in the address: http://127.0.0.1:8080/?scene=stage2&developer-keys
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$root/build/web/fistfall.wasm" ]; then
  echo "web-serve: no build in $root/build/web; run scripts/web-build.sh first" >&2
  exit 1
fi
exec node "$root/web/serve.mjs" "$root/build/web" "${1:-8080}"
