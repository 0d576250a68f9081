#!/usr/bin/env bash
# Each of the hero's movement modes in a real window: the recorded runs of Levels 4 and 5 are
# played to a frame where the hero climbs, slides down a wall, rides the zip line, pushes the crate,
# swims, flies the jetpack or dashes; a slide is run in Level 1 from a short script, and in Level 5
# the HUD's shield button is clicked with the mouse (xdotool). The picture is taken at that frame,
# and the trace of the same run must show the mode there (fq_trace_check), so every screenshot is
# of the mode it is named after. The pictures stay in the output folder to be looked at.
set -euo pipefail
out=$1 exe=$2 check=$3 replays=$4
command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
mkdir -p "$out"

run() {  # name frame expectation game-options...
  local name=$1 frame=$2 expect=$3
  shift 3
  rm -rf "$out/data-$name" "$out/$name.jsonl"
  timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" "$exe" --window-size 1280x720 --ads off \
    --frames $((frame + 30)) --screenshot-frame "$frame" --screenshot "$out/$name.png" --trace "$out/$name.jsonl" \
    --data-dir "$out/data-$name" "$@" > "$out/$name.log" 2>&1 ||
    { echo "$name: the game failed"; tail -20 "$out/$name.log"; exit 1; }
  [ -s "$out/$name.png" ] || { echo "$name: no screenshot"; exit 1; }
  printf '# expect frame == %s\n# expect %s\n' "$frame" "$expect" > "$out/$name.expect"
  "$check" "$out/$name.expect" "$out/$name.jsonl" || { echo "$name: not in that mode at frame $frame"; exit 1; }
}

run climb 330 "climbing == true" --replay "$replays/level_05.replay"
run wall 780 "wallSliding == true" --replay "$replays/level_05.replay"
run zipline 1170 "onRope == true" --replay "$replays/level_05.replay"
run push 1350 "dragging == true" --replay "$replays/level_05.replay"
run swim 380 "inWater == true" --replay "$replays/level_04.replay"
run jetpack 930 "jetpack == true" --replay "$replays/level_04.replay"
run dash 1282 "dashing == true" --replay "$replays/level_04.replay"

# Run (Shift), then Shift again while running: the slide.
printf '100 Right down\n150 Left Shift down\n152 Left Shift up\n180 Left Shift down\n182 Left Shift up\n' \
  > "$out/slide.txt"
run slide 195 "sliding == true" --scene "Level 1" --input "$out/slide.txt"

# The shield button (left edge, below the hero's panel) clicked once the level plays; the trace
# tells how far the game is.
rm -rf "$out/data-shield" "$out/shield.jsonl"
(
  timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    "$0" --window-size 1280x720 --ads off --scene "Level 5" --frames 460 --screenshot-frame 430 \
      --screenshot "$1/shield.png" --trace "$1/shield.jsonl" --data-dir "$1/data-shield" > "$1/shield.log" 2>&1 &
    game=$!
    for _ in $(seq 200); do
      [ -f "$1/shield.jsonl" ] && [ "$(wc -l < "$1/shield.jsonl")" -ge 200 ] && break
      sleep 0.1
    done
    win=$(xdotool search --onlyvisible --name "^Flintquake$" 2>/dev/null | tail -n 1 || true)
    xdotool mousemove ${win:+--window "$win"} 66 254 click 1
    wait $game' "$exe" "$out"
) || { echo "shield: the game failed"; tail -20 "$out/shield.log"; exit 1; }
printf '# expect frame == 430\n# expect shieldHits == 3\n# expect-ever shieldHits == 0\n' > "$out/shield.expect"
"$check" "$out/shield.expect" "$out/shield.jsonl" || { echo "shield: the click raised no shield"; exit 1; }

echo "window moves: climb, wall, zip line, push, swim, jetpack, dash, slide and shield each shown in their frame"
