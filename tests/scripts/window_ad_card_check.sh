#!/usr/bin/env bash
# The advert card of the local advert network in a real window, English and Russian, at 1280x720
# and on a phone-shaped 2400x1080 window: the start-up scene with --ad-show rewarded puts a
# rewarded video on screen as soon as one has loaded. Early the countdown runs ("Reward in"); after
# it the reward is earned and the close button is there. Texts are checked where the widgets say
# (fq_ui_shot_check).
set -euo pipefail
out=$1 exe=$2 check=$3
command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
mkdir -p "$out"
shot() {  # name size lang frame
  local name=$1 size=$2 lang=$3 frame=$4
  rm -rf "$out/data-$name"
  timeout 60 xvfb-run -a -s "-screen 0 ${size}x24" "$exe" --scene Bootstrap --ads ok --ad-delay 0 --ad-show rewarded \
    --window-size "$size" --lang "$lang" --frames $((frame + 60)) --data-dir "$out/data-$name" \
    --screenshot-frame "$frame" --screenshot "$out/$name.png" --ui-dump "$out/$name.json" > "$out/$name.log" 2>&1 ||
    { echo "$name: the game failed"; cat "$out/$name.log"; exit 1; }
  grep -q "HandleAdShown event received" "$out/$name.log" || { echo "$name: no advert was shown"; cat "$out/$name.log"; exit 1; }
}
for size in 1280x720 2400x1080; do
  shot "card-en-$size" "$size" en 150
  "$check" "$out/card-en-$size.png" "$out/card-en-$size.json" --absent "РЕКЛАМА" --absent "Reward earned!" \
    AD "~Reward in" "~Sparkstone Valley"
  shot "card-ru-$size" "$size" ru 500
  "$check" "$out/card-ru-$size.png" "$out/card-ru-$size.json" --absent AD --absent "~Награда через" \
    "РЕКЛАМА" "Награда получена!" "~Долина искр"
  grep -q "HandleRewarded event received" "$out/card-ru-$size.log" || { echo "card-ru-$size: no reward"; exit 1; }
done
echo "window advert card: reads in both languages at both sizes, counts down and pays at its end"
