#!/usr/bin/env bash
# The shop in a real window, English and Russian, at 1280x720 and on a phone-shaped 2400x1080
# window: opened from the main menu with the keys (Left to the SHOP button, Return), its three tabs
# (Right and Return move along them), and opened inside Level 1 from the pause panel. Every text
# must be drawn in the right language where the widgets say (fq_ui_shot_check).
set -euo pipefail
out=$1 exe=$2 check=$3
command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
mkdir -p "$out"
open='5 Left down\n6 Left up\n10 Return down\n11 Return up\n'
printf "$open" > "$out/items.txt"
printf "$open"'16 Right down\n17 Right up\n20 Return down\n21 Return up\n' > "$out/heroes.txt"
printf "$open"'16 Right down\n17 Right up\n20 Right down\n21 Right up\n24 Return down\n25 Return up\n' > "$out/coins.txt"
# Pause (Escape), down to the sound switch, right to SHOP, Return.
printf '120 Escape down\n121 Escape up\n126 Down down\n127 Down up\n130 Right down\n131 Right up\n134 Return down\n135 Return up\n' \
  > "$out/level.txt"
shot() {  # name size lang scene input frame
  local name=$1 size=$2 lang=$3 scene=$4 input=$5 frame=$6
  rm -rf "$out/data-$name"
  timeout 60 xvfb-run -a -s "-screen 0 ${size}x24" "$exe" --scene "$scene" --window-size "$size" --lang "$lang" \
    --input "$out/$input.txt" --data-dir "$out/data-$name" --screenshot-frame "$frame" --screenshot "$out/$name.png" \
    --ui-dump "$out/$name.json" > "$out/$name.log" 2>&1 || { echo "$name: the game failed"; cat "$out/$name.log"; exit 1; }
}
for size in 1280x720 2400x1080; do
  shot "items-en-$size" "$size" en MainMenu items 40
  "$check" "$out/items-en-$size.png" "$out/items-en-$size.json" --absent "МАГАЗИН" \
    SHOP ITEMS HEROES COINS Lives Bullets Grenades "current: 10" "current: 5" x1 x10 x3 50 30 40
  shot "items-ru-$size" "$size" ru MainMenu items 40
  "$check" "$out/items-ru-$size.png" "$out/items-ru-$size.json" --absent SHOP --absent ITEMS \
    "МАГАЗИН" "ПРЕДМЕТЫ" "ГЕРОИ" "МОНЕТЫ" "Жизни" "Патроны" "Гранаты" "~10"
  shot "heroes-en-$size" "$size" en MainMenu heroes 45
  "$check" "$out/heroes-en-$size.png" "$out/heroes-en-$size.json" --absent Lives \
    FLINT WREN Picked "~+33% HP" "~Dash Can Damage" 200
  shot "heroes-ru-$size" "$size" ru MainMenu heroes 45
  "$check" "$out/heroes-ru-$size.png" "$out/heroes-ru-$size.json" --absent Picked \
    FLINT WREN "Выбрано" "~Неограниченный рывок" 200
  shot "coins-en-$size" "$size" en MainMenu coins 50
  "$check" "$out/coins-en-$size.png" "$out/coins-en-$size.json" --absent Lives --absent FLINT FREE +100 "~for watching"
  shot "coins-ru-$size" "$size" ru MainMenu coins 50
  "$check" "$out/coins-ru-$size.png" "$out/coins-ru-$size.json" --absent FREE "БЕСПЛАТНО" +100 "~за просмотр"
done
shot "level-en-1280x720" 1280x720 en "Level 1" level 160
"$check" "$out/level-en-1280x720.png" "$out/level-en-1280x720.json" SHOP ITEMS HEROES COINS Lives "current: 10"
shot "level-ru-2400x1080" 2400x1080 ru "Level 1" level 160
"$check" "$out/level-ru-2400x1080.png" "$out/level-ru-2400x1080.json" --absent SHOP "МАГАЗИН" "ПРЕДМЕТЫ" "Жизни"
echo "window shop: items, heroes and coins read in both languages at both sizes, in the menu and in a level"
