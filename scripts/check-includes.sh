#!/usr/bin/env bash
# Include directions. The layers, lowest first; a file may include its own layer and the ones
# below it, never one above:
#
#   engine                                      the platform, on the libraries
#   foundations                                 helpers every game folder shares
#   persistence                                 the save layer and the tuning documents
#   presentation                                messages, audio, hands, panels
#   player enemies stage progression economy   the game itself (one layer: they meet in play)
#   content                                     scenes and templates built from data/
#   app                                         the program
#
# tests/engine/ and bench/engine/ keep engine's rule; the other tests and benchmarks build real
# scenes and may include any layer. Outside engine/ (and its tests) no file includes an SDL,
# OpenGL, Bullet, Recast/Detour, OpenAL or SQLite header.
# Prints every wrong-way include as file:line and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

layers="engine|foundations|persistence|presentation|player enemies stage progression economy|content|app"

git ls-files --cached --others --exclude-standard '*.h' '*.cpp' '*.hpp' '*.cc' |
  xargs grep -snE '^#include ' /dev/null |
  awk -v layers="$layers" '
    BEGIN {
      n = split(layers, groups, "|")
      for (i = 1; i <= n; i++) {
        m = split(groups[i], names, " ")
        for (j = 1; j <= m; j++) rank[names[j]] = i
      }
      libraries = "^#include <(SDL|GL/|GLES|KHR/|btBullet|Bullet|LinearMath|Recast|Detour|AL/|sqlite3)"
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      path = file
      if (path ~ /^(tests|bench)\//) {
        sub(/^[^\/]*\//, "", path)
        if (path !~ /^engine\//) next
      }
      folder = path; sub(/\/.*/, "", folder)
      if (!(folder in rank)) next
      files[file] = 1
      if (folder != "engine" && text ~ libraries) {
        printf "%s:%s: %s/ includes a library header only engine/ may use: %s\n", file, line, folder, text
        wrong++
        next
      }
      if (text !~ /^#include "[^\/"]+\//) next
      target = text; sub(/^#include "/, "", target); sub(/\/.*/, "", target)
      if ((target in rank) && rank[target] > rank[folder]) {
        printf "%s:%s: %s/ includes %s/, a higher layer: %s\n", file, line, folder, target, text
        wrong++
      }
    }
    END {
      count = 0
      for (f in files) count++
      if (wrong > 0) {
        printf "include check: %d wrong-way includes in %d files\n", wrong, count
        exit 1
      }
      printf "include check: %d files, every include points down\n", count
    }'
