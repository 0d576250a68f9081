#!/usr/bin/env bash
# The level-complete panel in a real window, English and Russian, at 1280x720 and on a phone-shaped
# 2400x1080 window: a level whose flag stands a few steps from the hero, walked to by script; the
# panel's texts must be drawn in the right language where the widgets say (fq_ui_shot_check). The
# level is opened by file, not from the level select, so "next" stays hidden.
set -euo pipefail
out=$1 exe=$2 check=$3 level=$4
command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
mkdir -p "$out"
printf '100 Right down\n200 Right up\n' > "$out/walk.txt"
shot() {  # name size lang
  local name=$1 size=$2 lang=$3
  rm -rf "$out/data-$name"
  timeout 60 xvfb-run -a -s "-screen 0 ${size}x24" "$exe" --level "$level" --window-size "$size" --lang "$lang" \
    --input "$out/walk.txt" --frames 600 --data-dir "$out/data-$name" --screenshot-frame 450 --screenshot "$out/$name.png" \
    --ui-dump "$out/$name.json" > "$out/$name.log" 2>&1 || { echo "$name: the game failed"; cat "$out/$name.log"; exit 1; }
}
for size in 1280x720 2400x1080; do
  shot "finish-en-$size" "$size" en
  "$check" "$out/finish-en-$size.png" "$out/finish-en-$size.json" --absent "УРОВЕНЬ ПРОЙДЕН" --absent NEXT \
    "LEVEL COMPLETE" "~Total coins" "~Collected coins" HOME RESTART
  shot "finish-ru-$size" "$size" ru
  "$check" "$out/finish-ru-$size.png" "$out/finish-ru-$size.json" --absent "LEVEL COMPLETE" --absent "ДАЛЕЕ" \
    "УРОВЕНЬ ПРОЙДЕН" "~Всего монет" "~Собранные монеты" "МЕНЮ" "ЗАНОВО"
done
echo "window finish panel: reads in both languages at both sizes"
