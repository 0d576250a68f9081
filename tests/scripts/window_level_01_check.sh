#!/usr/bin/env bash
# Level 1 in a real window: hold Right for a second and a half once play has started; the hero
# must have walked right and the camera followed, and the screen must show the level.
set -euo pipefail
out=$1 exe=$2 script_dir=$(dirname "$0")
set +e
FQ_WINDOW_WAIT=2.5 bash "$script_dir/window_test.sh" "$out" "$exe" Right 1.5 -- --scene "Level 1"
rc=$?
set -e
[ $rc -eq 77 ] && exit 77
[ $rc -eq 0 ] || { echo "window run failed ($rc)"; exit 1; }
num() { sed -n "s/.*\"$1\":{[^}]*\"$2\":\(-\{0,1\}[0-9.e-]*\).*/\1/p" <<<"$3"; }
first=$(sed -n '/"hero":{/{p;q}' "$out/trace.jsonl")
last=$(tail -n 1 "$out/trace.jsonl")
hx0=$(num hero x "$first"); hx1=$(num hero x "$last")
cx0=$(num camera x "$first"); cx1=$(num camera x "$last")
echo "hero x $hx0 -> $hx1, camera x $cx0 -> $cx1"
awk -v a="$hx0" -v b="$hx1" 'BEGIN { exit !(b - a > 2) }' || { echo "the hero did not walk right"; exit 1; }
awk -v a="$cx0" -v b="$cx1" 'BEGIN { exit !(b - a > 1) }' || { echo "the camera did not follow"; exit 1; }
colours=$(convert "$out/after.png" -format '%k' info:)
[ "$colours" -gt 32 ] || { echo "the window shows only $colours colours"; exit 1; }
before=$(convert "$out/before.png" "$out/after.png" -compose difference -composite -format '%[fx:mean]' info:)
awk -v d="$before" 'BEGIN { exit !(d > 0.001) }' || { echo "the screen did not change while walking"; exit 1; }
echo "window level 1: walked and followed, $colours colours"
