#!/usr/bin/env bash
# Long autoplay soaks, not run in CI: they take minutes. Each run prints its outcome, the stages
# it ended and the resident memory of the game at its start, its peak and its end, so a freeze,
# a stage that never ends or memory that grows with play shows at once.
#
#   scripts/soak.sh [BINARY]
#
# 1. --stages 100 with every boss arriving after 12 s (a short boss tuning): all 100 must end.
# 2. --stages 10 with the built-in tuning: all 10 must end within CAP game seconds a stage.
# Without BINARY it builds the optimised game where scripts/play.sh does (FISTFALL_BUILD_DIR,
# default build/release). SEED (default 12) seeds both runs; KEEP=1 keeps the work folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ $# -ge 1 ]]; then
  binary="$1"
else
  build="${FISTFALL_BUILD_DIR:-$root/build/release}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFISTFALL_TESTS=OFF \
    -DFISTFALL_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target fistfall >/dev/null
  binary="$build/fistfall"
fi
seed="${SEED:-12}"
command -v jq >/dev/null || { echo "soak.sh: jq is needed (apt-get install jq)" >&2; exit 1; }

work="$(mktemp -d)"
[[ "${KEEP:-0}" == 1 ]] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/short"
jq 'map_values(.startTime = 12)' "$root/data/tuning/bosses.json" >"$work/short/bosses.json"

kib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }

# soak NAME STAGES [FLAGS...]: plays, samples the game's memory twice a second, prints a row.
soak() {
  local name="$1" stages="$2"
  shift 2
  local report="$work/$name.json" start="" last="" peak=0
  "$binary" --headless --autoplay --stages "$stages" --seed "$seed" --seconds 10000000 \
    --data-dir "$work/$name-data" --report "$report" "$@" >"$work/$name.log" 2>&1 &
  local pid=$!
  local began=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    local rss hwm
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    if [[ -n "$rss" ]]; then
      # The start is taken once the first stage is built, not while the program loads.
      if [[ -z "$start" && $((SECONDS - began)) -ge 3 ]]; then start="$rss"; fi
      last="$rss"
      ((hwm > peak)) && peak="$hwm"
    fi
    sleep 0.5
  done
  wait "$pid" || true
  local ended outcome longest
  ended=$(jq '[.stages[] | select(.result != "unfinished")] | length' "$report")
  outcome=$(jq -r '.outcome' "$report")
  longest=$(jq '[.stages[].gameSeconds] | max | floor' "$report")
  printf '%-10s %-9s ended %3s of %3s  longest stage %5ss  wall %4ss  RSS start %s, peak %s, end %s\n' \
    "$name" "$outcome" "$ended" "$stages" "$longest" "$((SECONDS - began))" \
    "$(kib "${start:-0}")" "$(kib "$peak")" "$(kib "${last:-0}")"
}

soak short-boss 100 --tuning-dir "$work/short"
soak built-in 10
