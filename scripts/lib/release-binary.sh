# Sourced by the autoplay scripts: sets `binary` to the game to play, the first argument when one
# is given, else the optimised game built where scripts/play.sh builds it (FISTFALL_BUILD_DIR,
# default build/release). Expects `root` to be the checkout.
if [[ $# -ge 1 ]]; then
  binary="$1"
else
  build="${FISTFALL_BUILD_DIR:-$root/build/release}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFISTFALL_TESTS=OFF \
    -DFISTFALL_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target fistfall >/dev/null
  binary="$build/fistfall"
fi
