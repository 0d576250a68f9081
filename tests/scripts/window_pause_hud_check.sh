#!/usr/bin/env bash
# The pause panel and the HUD in a real window, checked against the texts the game says it drew
# (fq_ui_shot_check): Escape pauses Level 1 and the panel reads in English and Russian with its two
# rows apart; Escape again resumes, and the HUD shows the ammunition in keyboard mode. The level
# countdown's last seconds and its "time up" message come from quick headless runs of Level 3.
set -euo pipefail
out=$1 exe=$2 check=$3
command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
mkdir -p "$out"
printf '200 Escape down\n203 Escape up\n' > "$out/pause.txt"
printf '200 Escape down\n203 Escape up\n220 Escape down\n223 Escape up\n' > "$out/resume.txt"
shot() {  # name lang frame input [game options...]
  local name=$1 lang=$2 frame=$3 input=$4; shift 4
  rm -rf "$out/data-$name"
  timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" "$exe" --scene "Level 1" --window-size 1280x720 --lang "$lang" \
    --ads off --input "$input" --frames $((frame + 20)) --data-dir "$out/data-$name" --screenshot-frame "$frame" \
    --screenshot "$out/$name.png" --ui-dump "$out/$name.json" "$@" > "$out/$name.log" 2>&1 ||
    { echo "$name: the game failed"; tail -20 "$out/$name.log"; exit 1; }
}
headless() {  # name lang frames
  local name=$1 lang=$2 frames=$3
  rm -rf "$out/data-$name"
  "$exe" --headless --scene "Level 3" --lang "$lang" --ads off --frames "$frames" --data-dir "$out/data-$name" \
    --screenshot "$out/$name.png" --ui-dump "$out/$name.json" > "$out/$name.log" 2>&1 ||
    { echo "$name: the game failed"; tail -20 "$out/$name.log"; exit 1; }
}
shot pause-en en 240 "$out/pause.txt"
"$check" "$out/pause-en.png" "$out/pause-en.json" --absent "ПАУЗА" PAUSED HOME RESTART RESUME SHOP
shot pause-ru ru 240 "$out/pause.txt"
"$check" "$out/pause-ru.png" "$out/pause-ru.json" --absent PAUSED "ПАУЗА" "МЕНЮ" "ЗАНОВО" "ПРОДОЛЖИТЬ" "МАГАЗИН"
shot resumed-en en 250 "$out/resume.txt"
"$check" "$out/resumed-en.png" "$out/resumed-en.json" --absent PAUSED --absent RESUME MAX 00000 10 5
# Level 3 gives 86 s: 18 s are left at frame 4200, and the count has run out by frame 5290.
headless timer-en en 4200
"$check" "$out/timer-en.png" "$out/timer-en.json" 018
headless timeup-ru ru 5290
"$check" "$out/timeup-ru.png" "$out/timeup-ru.json" --absent "TIME UP!" "ВРЕМЯ ВЫШЛО!" 000
echo "window pause and HUD: the pause toggles with Escape and reads in both languages; the HUD shows ammunition and the last seconds"
