#!/usr/bin/env bash
# The game-over panel with its working video button, in a real window: the player's lives run out
# in Level 1 (the input of tests/replays/continue_video.replay, up to the game over), the panel must
# show its title, the free-lives offer and the video button in the right language
# (fq_ui_shot_check), and the "video not available" note must not be there, since an advert is
# loaded. Then the video button is pressed and the advert card must be on screen. English at
# 1280x720, Russian on a phone-shaped 2400x1080 window.
set -euo pipefail
out=$1 exe=$2 check=$3 replay=$4
command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
mkdir -p "$out"
ads=$(sed -n 's/^# ads //p' "$replay")
delay=$(sed -n 's/^# ad-delay //p' "$replay")
over=$(sed -n 's/^# game-over-frame //p' "$replay")
[ -n "$over" ] || { echo "the replay names no game-over frame"; exit 1; }
# The replay's input up to the game over; the panel is up a moment later.
grep -v '^#' "$replay" | awk -v f="$over" '$1 < f' > "$out/die.txt"
shot() {  # name size lang frame
  local name=$1 size=$2 lang=$3 frame=$4 input=$5
  rm -rf "$out/data-$name"
  timeout 200 xvfb-run -a -s "-screen 0 ${size}x24" "$exe" --scene Bootstrap --window-size "$size" --lang "$lang" \
    --ads "$ads" --ad-delay "$delay" --input "$input" --frames $((frame + 30)) --data-dir "$out/data-$name" \
    --screenshot-frame "$frame" --screenshot "$out/$name.png" --ui-dump "$out/$name.json" > "$out/$name.log" 2>&1 ||
    { echo "$name: the game failed"; tail -20 "$out/$name.log"; exit 1; }
}
panel=$((over + 85))
shot "over-en" 1280x720 en "$panel" "$out/die.txt"
"$check" "$out/over-en.png" "$out/over-en.json" --absent "ИГРА ОКОНЧЕНА" --absent "Video not available right now" \
  "GAME OVER" "Save me?" "3 Free lives" "WATCH VIDEO" RESTART HOME
shot "over-ru" 2400x1080 ru "$panel" "$out/die.txt"
"$check" "$out/over-ru.png" "$out/over-ru.json" --absent "GAME OVER" --absent "Видео сейчас недоступно" \
  "ИГРА ОКОНЧЕНА" "Спасёшь меня?" "3 ДОПОЛНИТЕЛЬНЫЕ ЖИЗНИ" "СМОТРИ ВИДЕО" "ЗАНОВО" "МЕНЮ"
# Return presses the selected video button: the advert card comes up over the panel, counting down
# to the reward.
{ cat "$out/die.txt"; echo "$((over + 90)) Return down"; echo "$((over + 92)) Return up"; } > "$out/watch.txt"
shot "card-en" 1280x720 en $((over + 180)) "$out/watch.txt"
"$check" "$out/card-en.png" "$out/card-en.json" AD "~Reward in"
echo "window game-over panel: reads in both languages, its video button opens the advert card"
