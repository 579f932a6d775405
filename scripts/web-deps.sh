#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Bullet, SQLite) with emscripten from
# Debian's source packages, once, into a cache folder outside the clone keyed by their
# versions; later runs find it there and build nothing. Prints the prefix on its last line.
#   scripts/web-deps.sh --cached   only says (exit status 0 or 1) whether the cache holds them
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

source_version() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1; }

# apt-get source needs deb-src entries for the archive the machine already uses.
ensure_source_entries() {
  if [ -n "$(source_version libsdl2)" ]; then return; fi
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${as_root[@]}" tee /etc/apt/sources.list.d/fistfall-web-src.sources >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${as_root[@]}" tee /etc/apt/sources.list.d/fistfall-web-src.list >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq
}

ensure_source_entries
sdl_version=$(source_version libsdl2)
bullet_version=$(source_version bullet)
sqlite_version=$(source_version sqlite3)
emcc_version=$(emcc -dumpversion)
# The script's own hash joins the key: a changed recipe builds afresh.
recipe=$(sha256sum "$root/scripts/web-deps.sh" | cut -c1-12)
key="emcc-$emcc_version-sdl2-$sdl_version-bullet-$bullet_version-sqlite-$sqlite_version-$recipe"
cache="${FISTFALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fistfall-web}"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
if [ "${1:-}" = --cached ]; then exit 1; fi

jobs=${FISTFALL_JOBS:-$(nproc)}
mkdir -p "$cache"
work=$(mktemp -d "$cache/work.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$prefix"
cd "$work"
# A library already in the prefix (from a run that stopped later) is not built again.
fetch() { # package version: unpacks the source, prints its folder
  apt-get source -qq --download-only "$1=$2" >&2
  dpkg-source -x --skip-patches "${1}_${2#*:}.dsc" "$1-src" >/dev/null
  echo "$work/$1-src"
}

if [ ! -f "$prefix/.sdl2" ]; then
  echo "web-deps: building SDL2 $sdl_version into $prefix" >&2
  source=$(fetch libsdl2 "$sdl_version")
  emcmake cmake -S "$source" -B sdl-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
  cmake --build sdl-build -j "$jobs" >&2
  cmake --install sdl-build >&2
  touch "$prefix/.sdl2"
fi

if [ ! -f "$prefix/.bullet" ]; then
  echo "web-deps: building Bullet $bullet_version into $prefix" >&2
  source=$(fetch bullet "$bullet_version")
  emcmake cmake -S "$source" -B bullet-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
    -DUSE_DOUBLE_PRECISION=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF >&2
  cmake --build bullet-build -j "$jobs" --target BulletDynamics BulletCollision LinearMath >&2
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  find bullet-build -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
  (cd "$source/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  touch "$prefix/.bullet"
fi

if [ ! -f "$prefix/.sqlite" ]; then
  echo "web-deps: building SQLite $sqlite_version into $prefix" >&2
  source=$(fetch sqlite3 "$sqlite_version")
  # SQLite's single-file amalgamation comes from its own build; the host compiler makes it.
  (cd "$source" && ./configure -q >&2 && make -s sqlite3.c >&2)
  # The page has no shared memory for a write-ahead log; the file lives in memory and reaches
  # IndexedDB whole after each commit, so a rollback journal loses nothing.
  emcc -O2 -c "$source/sqlite3.c" -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL >&2
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp "$source/sqlite3.h" "$prefix/include/"
  touch "$prefix/.sqlite"
fi

touch "$prefix/.complete"
echo "$prefix"
