#!/usr/bin/env bash
# Installs every Debian package Fistfall needs to build, test and play.
# Safe to run again: packages already present are skipped and nothing is downloaded then.
# `install-deps.sh web` adds what the browser build and its test need.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config lld clang-format
  # engine libraries
  libsdl2-dev libgl-dev libbullet-dev librecast-dev libsqlite3-dev libopenal-dev
  nlohmann-json3-dev libcli11-dev libglm-dev libstb-dev fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # headless drawing for screenshots
  xvfb xauth libgl1-mesa-dri libegl1 libegl-mesa0
  # reading run reports (scripts/balance.sh)
  jq
)
if [ "${1:-}" = web ]; then
  # emscripten, the source packages' tools (scripts/web-deps.sh), the test's browser and Node
  packages+=(emscripten dpkg-dev chromium)
  # A Node.js from elsewhere brings its own npm, which Debian's package would clash with.
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: need root (or sudo) to install: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
