#!/usr/bin/env bash
# Talks and signs in a real window, English and Russian: in the Tutorial the hero walks up to the
# townsperson and presses Up, and the speech box must show the first line typed out in the
# player's language; a step from the start, the first hint sign must show its keyboard hint.
# The texts are checked against what the game says it drew (fq_ui_shot_check).
set -euo pipefail
out=$1 exe=$2 check=$3
command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
mkdir -p "$out"
printf '100 Right down\n190 Right up\n200 Up down\n204 Up up\n600 Up up\n' > "$out/talk.txt"
printf '100 Right down\n130 Right up\n600 Right up\n' > "$out/sign.txt"
shot() {  # name lang input frame
  local name=$1 lang=$2 input=$3 frame=$4
  rm -rf "$out/data-$name"
  timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" "$exe" --scene Tutorial --window-size 1280x720 --lang "$lang" \
    --input "$out/$input.txt" --data-dir "$out/data-$name" --screenshot-frame "$frame" --screenshot "$out/$name.png" \
    --ui-dump "$out/$name.json" > "$out/$name.log" 2>&1 || { echo "$name: the game failed"; cat "$out/$name.log"; exit 1; }
}
shot talk-en en talk 330
"$check" "$out/talk-en.png" "$out/talk-en.json" --absent "~Привет" "Hello! Press Up beside people to hear what they say."
shot talk-ru ru talk 330
"$check" "$out/talk-ru.png" "$out/talk-ru.json" --absent "~Hello" "Привет! Нажми Вверх рядом с кем-нибудь, чтобы поговорить."
shot sign-en en sign 220
"$check" "$out/sign-en.png" "$out/sign-en.json" --absent "~СТРЕЛКИ" "LEFT / RIGHT arrows to walk"
shot sign-ru ru sign 220
"$check" "$out/sign-ru.png" "$out/sign-ru.json" --absent "~LEFT" "СТРЕЛКИ ВЛЕВО / ВПРАВО — идти"
echo "window talk: the speech box and the hint sign read in both languages"
