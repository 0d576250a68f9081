#!/usr/bin/env bash
# The main menu in a real window, English and Russian, at 1280x720 and on a phone-shaped 2400x1080
# window: the home screen and the level select (opened with Return) must show their texts in the
# right language, where the widgets say they drew them (fq_ui_shot_check).
set -euo pipefail
out=$1 exe=$2 check=$3
command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
mkdir -p "$out"
printf '10 Return down\n12 Return up\n' > "$out/open_levels.txt"
shot() {  # name size lang [game options...]
  local name=$1 size=$2 lang=$3; shift 3
  rm -rf "$out/data-$name"
  timeout 60 xvfb-run -a -s "-screen 0 ${size}x24" "$exe" --scene MainMenu --window-size "$size" --lang "$lang" \
    --data-dir "$out/data-$name" --screenshot-frame 40 --screenshot "$out/$name.png" --ui-dump "$out/$name.json" "$@" \
    > "$out/$name.log" 2>&1 || { echo "$name: the game failed"; cat "$out/$name.log"; exit 1; }
}
for size in 1280x720 2400x1080; do
  shot "home-en-$size" "$size" en
  "$check" "$out/home-en-$size.png" "$out/home-en-$size.json" --absent "КАМПАНИЯ" FLINTQUAKE CAMPAIGN 200
  shot "home-ru-$size" "$size" ru
  "$check" "$out/home-ru-$size.png" "$out/home-ru-$size.json" --absent CAMPAIGN FLINTQUAKE "КАМПАНИЯ" 200
  shot "levels-en-$size" "$size" en --input "$out/open_levels.txt"
  "$check" "$out/levels-en-$size.png" "$out/levels-en-$size.json" --absent FLINTQUAKE CAMPAIGN "1 / 3" 1 "Unlock Next Level"
  shot "levels-ru-$size" "$size" ru --input "$out/open_levels.txt"
  "$check" "$out/levels-ru-$size.png" "$out/levels-ru-$size.json" --absent "Unlock Next Level" "КАМПАНИЯ" "1 / 3" \
    "~следующий уровень"
done
echo "window main menu: home and level select read in both languages at both sizes"
