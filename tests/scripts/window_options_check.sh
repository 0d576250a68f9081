#!/usr/bin/env bash
# The options panel in a real window, English and Russian, at 1280x720 and on a phone-shaped
# 2400x1080 window, opened with the keys from the main menu (Down, Right to the gear, Return): its
# rows and values must read in the right language where the widgets say they drew them. Then the
# same panel over a level's pause panel, and a saved choice (Russian, 70 % music) read back at start.
set -euo pipefail
out=$1 exe=$2 check=$3
command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
mkdir -p "$out"
printf '10 Down down\n12 Down up\n14 Right down\n16 Right up\n18 Return down\n20 Return up\n' > "$out/open_menu.txt"
# Down six rows to "Controls", Return: the controls screen.
{ cat "$out/open_menu.txt"; for f in 24 28 32 36 40 44; do printf '%d Down down\n%d Down up\n' "$f" $((f + 2)); done
  printf '50 Return down\n52 Return up\n'; } > "$out/open_controls.txt"
# In a level: pause once the opening card is gone, then Right, Right to the gear on the pause panel.
printf '200 Escape down\n202 Escape up\n210 Down down\n212 Down up\n214 Right down\n216 Right up\n218 Right down\n220 Right up\n222 Return down\n224 Return up\n' \
  > "$out/open_pause.txt"
shot() {  # name size lang data input scene [game options...]
  local name=$1 size=$2 lang=$3 data=$4 input=$5 scene=$6; shift 6
  timeout 60 xvfb-run -a -s "-screen 0 ${size}x24" "$exe" --scene "$scene" --window-size "$size" ${lang:+--lang "$lang"} \
    --data-dir "$data" --screenshot-frame "${FRAME:-50}" --screenshot "$out/$name.png" --ui-dump "$out/$name.json" \
    --input "$input" "$@" > "$out/$name.log" 2>&1 || { echo "$name: the game failed"; cat "$out/$name.log"; exit 1; }
}
for size in 1280x720 2400x1080; do
  rm -rf "$out/data"
  shot "menu-en-$size" "$size" en "$out/data" "$out/open_menu.txt" MainMenu
  "$check" "$out/menu-en-$size.png" "$out/menu-en-$size.json" --absent "НАСТРОЙКИ" OPTIONS Music "Sound effects" \
    English "Window size" "1280 x 720" ASSISTS "Game speed" "Endless jetpack" Off
  shot "menu-ru-$size" "$size" ru "$out/data" "$out/open_menu.txt" MainMenu
  "$check" "$out/menu-ru-$size.png" "$out/menu-ru-$size.json" --absent OPTIONS "НАСТРОЙКИ" "Музыка" "Русский" \
    "Размер окна" "ПОМОЩЬ" "Скорость игры" "Выкл"
done
rm -rf "$out/data"
FRAME=70 shot "controls-en" 1280x720 en "$out/data" "$out/open_controls.txt" MainMenu
"$check" "$out/controls-en.png" "$out/controls-en.json" --absent OPTIONS CONTROLS Keyboard Gamepad Jump Space \
  "Left Ctrl, Mouse 2" Start "Reset to defaults"
FRAME=70 shot "controls-ru" 2400x1080 ru "$out/data" "$out/open_controls.txt" MainMenu
"$check" "$out/controls-ru.png" "$out/controls-ru.json" --absent CONTROLS "УПРАВЛЕНИЕ" "Клавиатура" "Прыжок" \
  "Толкать, тянуть" "Как было"
FRAME=240 shot "pause-en" 1280x720 en "$out/data" "$out/open_pause.txt" "Level 1"
"$check" "$out/pause-en.png" "$out/pause-en.json" OPTIONS Music "Picture detail" "640 x 360" Invincibility
# A choice made on the panel is read back at the next start: Russian with no --lang, music at 70 %.
rm -rf "$out/saved" && mkdir -p "$out/saved"
printf '{\n  "OptLanguage": 2,\n  "OptMusicVolume": 70\n}\n' > "$out/saved/prefs.json"
shot "saved" 1280x720 "" "$out/saved" "$out/open_menu.txt" MainMenu
"$check" "$out/saved.png" "$out/saved.json" --absent OPTIONS "НАСТРОЙКИ" "Русский" "70%"
echo "window options: the panel and the controls screen read in both languages, over the pause panel too, and a saved choice is kept"
