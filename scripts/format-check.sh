#!/usr/bin/env bash
# Checks that every C++ source is formatted as .clang-format says; lists the files that are not
# and exits 1. `--fix` formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
case "${1:-}" in
  --fix) fix=1 ;;
  "") ;;
  *) echo "usage: scripts/format-check.sh [--fix]" >&2; exit 2 ;;
esac
format=$(command -v clang-format || true)
if [ -z "$format" ]; then
  echo "format check: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.h' '*.cpp')
if [ "$fix" = 1 ]; then
  printf '%s\0' "${sources[@]}" | xargs -0 -P "$(nproc)" -n 16 "$format" -i
  echo "format check: formatted ${#sources[@]} files"
  exit 0
fi
# Each complaint starts with the file's name; each batch hands on whole lines only.
list_unformatted() {
  "$format" --dry-run -Werror "$@" 2>&1 |
    sed -nE 's/^([^:]+):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' || true
}
export -f list_unformatted
export format
unformatted=$(printf '%s\0' "${sources[@]}" |
  xargs -0 -P "$(nproc)" -n 32 bash -c 'list_unformatted "$@"' _ | sort -u)
if [ -n "$unformatted" ]; then
  echo "$unformatted"
  echo "format check: $(wc -l <<<"$unformatted") of ${#sources[@]} files differ from .clang-format" \
    "(scripts/format-check.sh --fix formats them)"
  exit 1
fi
echo "format check: ${#sources[@]} files as .clang-format says"
