#!/usr/bin/env bash
# Plays stage 1 with the autoplay bot over a range of seeds and prints one row per seed and a
# summary, so a change to the designer values can be judged on the same figure every time.
#
#   scripts/balance.sh [BINARY] [FIRST_SEED] [LAST_SEED]
#
# Without BINARY it builds the optimised game where scripts/play.sh does (FISTFALL_BUILD_DIR,
# default build/release) and plays that; seeds default to 1..20.
# JOBS (default 8) runs that many seeds at once; KEEP=1 keeps the reports and data folders;
# CAP (default 700) stops a run after that many seconds, so a bot that outlasts a boss it cannot
# beat shows as "unfinished" instead of playing on to the game's own one-hour cap; CAP=0 lifts it.
# "boss" means the run lasted until the boss arrives (the stage's startTime in the built-in
# bosses.json) or the stage was won; "boss_at" is the game second it arrived (- when it did not),
# "lvl@boss" the player's level then, and "ups10s" the most level-ups (skill offers) that fell
# inside any 10 s of game time.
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
first="${2:-1}"
last="${3:-20}"
jobs="${JOBS:-8}"

command -v jq >/dev/null || { echo "balance.sh: jq is needed (apt-get install jq)" >&2; exit 1; }
[[ -x "$binary" ]] || { echo "balance.sh: no game binary at $binary" >&2; exit 1; }

# The bosses document counts stages from 0.
boss_time="$(jq -r '."0".startTime' "$root/data/tuning/bosses.json")"
work="$(mktemp -d "${TMPDIR:-/tmp}/fistfall-balance.XXXXXX")"
[[ "${KEEP:-0}" == 1 ]] || trap 'rm -rf "$work"' EXIT

cap_seconds="${CAP:-700}"
cap=""
[[ "$cap_seconds" == 0 ]] || cap="--seconds $cap_seconds"
export binary work cap
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
  '"$binary" --headless --autoplay --stages 1 --seed {} $cap --report "$work/{}.json" \
     --data-dir "$work/data-{}" >"$work/{}.log" 2>&1 || echo "seed {}: exit $?" >&2'

rows="$work/rows.tsv"
: >"$rows"
for seed in $(seq "$first" "$last"); do
  report="$work/$seed.json"
  if [[ ! -s "$report" ]]; then
    printf '%s\tno-report\t0\tno\t0\t0\t0\t-1\t-1\t0\n' "$seed" >>"$rows"
    continue
  fi
  jq -r --arg seed "$seed" --argjson boss "$boss_time" '.stages[0] |
    [$seed, .result, (.gameSeconds * 10 | round / 10),
     (if .result == "completed" or .gameSeconds >= $boss then "yes" else "no" end),
     .kills, .playerLevel, (.damageTaken * 10 | round / 10),
     ((.bossArrivalSeconds // -1) * 10 | round / 10), (.levelAtBossArrival // -1),
     (.mostLevelUpsIn10s // 0)] | @tsv' "$report" >>"$rows"
done

printf '%-5s %-10s %8s %5s %6s %6s %8s %8s %8s %6s\n' seed result seconds boss kills level damage \
  boss_at lvl@boss ups10s
awk -F'\t' '{ at = $8 < 0 ? "-" : sprintf("%.1f", $8); lv = $9 < 0 ? "-" : $9
  printf "%-5s %-10s %8.1f %5s %6d %6d %8.1f %8s %8s %6d\n", $1, $2, $3, $4, $5, $6, $7, at, lv, $10 }' "$rows"

sort -t$'\t' -k3,3g "$rows" | awk -F'\t' -v boss="$boss_time" '
  { t[NR] = $3; if ($4 == "yes") reached++; if ($2 == "completed") won++
    kills += $5; level += $6 }
  END {
    median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "\nseeds %d, boss at %ss: reached boss %d/%d, won %d/%d\n", NR, boss, reached, NR, won, NR
    printf "game seconds: min %.1f, median %.1f, max %.1f; mean kills %.0f, mean level %.1f\n",
           t[1], median, t[NR], kills / NR, level / NR
  }'
sort -t$'\t' -k8,8g "$rows" | awk -F'\t' '
  $8 >= 0 { at[++n] = $8; lv[n] = $9; if (n == 1 || $9 < low) low = $9; if ($9 > high) high = $9 }
  { if ($10 > most) most = $10 }
  END {
    if (n == 0) { printf "the boss never arrived; most level-ups in 10 s: %d\n", most; exit }
    median = (n % 2) ? at[(n + 1) / 2] : (at[n / 2] + at[n / 2 + 1]) / 2
    printf "boss arrived in %d runs: median time to boss %.1f s; level at arrival %d..%d; most level-ups in 10 s: %d\n",
           n, median, low, high, most
  }'
