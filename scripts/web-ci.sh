#!/usr/bin/env bash
# CI's browser step. With the web libraries in their cache (scripts/web-deps.sh), the whole
# browser test (scripts/web-test.sh). On a machine whose cache is cold, building the libraries
# alone costs about as much CPU as the game's web build and test together, and all three would
# not fit CI's time on a small machine: that run builds the libraries into the cache, says so,
# and leaves the test to the next run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" web
if "$root/scripts/web-deps.sh" --cached >/dev/null; then
  exec "$root/scripts/web-test.sh"
fi
"$root/scripts/web-deps.sh" >/dev/null
echo "web-ci: the web libraries were not cached; they are now, and the next run plays the browser test"
