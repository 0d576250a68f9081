#!/usr/bin/env bash
# Proves that every level map (and every scene test fixture map) opens in the level editor: each is
# rendered with tmxrasterizer, and any map it cannot read fails the run.
#   tools/check_maps.sh [map.tmj ...]     (default: content/levels/*.tmj tests/scene/fixtures/*.tmj)
# Exit status: 0 all rendered, 1 some failed, 77 tmxrasterizer is not installed (CTest: skipped).
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! command -v tmxrasterizer >/dev/null 2>&1; then
  echo "check_maps: tmxrasterizer not found (Debian package 'tiled'); skipping" >&2
  exit 77
fi

maps=("$@")
if [ ${#maps[@]} -eq 0 ]; then
  shopt -s nullglob
  maps=("$root"/content/levels/*.tmj "$root"/tests/scene/fixtures/*.tmj)
fi
if [ ${#maps[@]} -eq 0 ]; then
  echo "check_maps: no maps found" >&2
  exit 0
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out}"

failed=0
for map in "${maps[@]}"; do
  png="$out/$(basename "$map").png"
  # tmxrasterizer reports unreadable maps on stderr but not always through its exit status.
  if log="$(tmxrasterizer "$map" "$png" 2>&1)" && [ -s "$png" ]; then
    echo "ok      $map"
  else
    echo "FAILED  $map"
    printf '%s\n' "$log" | grep -v 'XDG_RUNTIME_DIR' | sed 's/^/        /'
    failed=1
  fi
done
exit $failed
