#!/usr/bin/env bash
# Rebuilds the generated art: the terrain atlas SVG and its tileset, then every PNG that is baked
# from an SVG beside it (the tileset image and the background layers the level editor shows).
#   tools/art/bake.sh [build-dir]      (default: build-content; svg_bake is compiled into it)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-content}"
mkdir -p "$build/tools"
bake="$build/tools/svg_bake"
if [ ! -x "$bake" ] || [ "$root/tools/art/svg_bake.cpp" -nt "$bake" ]; then
  # shellcheck disable=SC2046  # pkg-config prints several flags on purpose
  g++ -O2 -std=c++20 -Wall -Wextra -Werror "$root/tools/art/svg_bake.cpp" -o "$bake" \
    $(pkg-config --cflags --libs sdl2 SDL2_image)
fi
python3 "$root/tools/art/tileset.py"
"$bake" "$root/content/tilesets/terrain.svg" "$root/content/tilesets/terrain.png"
for svg in "$root"/content/sprites/background/*.svg; do
  "$bake" "$svg" "${svg%.svg}.png"
done
# The icon in the sizes the desktop's icon theme and the window use.
python3 "$root/tools/art/icon.py"
for size in 16 32 48 64 128 256; do
  "$bake" "$root/content/icons/flintquake.svg" "$root/content/icons/flintquake-$size.png" "$(python3 -c "print($size / 256)")"
done
echo "baked"
