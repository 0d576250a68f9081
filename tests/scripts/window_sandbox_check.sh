#!/usr/bin/env bash
# The sandbox in a real window: frames ran, and the screen is not one flat colour.
set -euo pipefail
out=$1 exe=$2 script_dir=$(dirname "$0")
set +e
bash "$script_dir/window_test.sh" "$out" "$exe" F11 0.5 -- --scene Sandbox
rc=$?
set -e
[ $rc -eq 77 ] && exit 77
[ $rc -eq 0 ] || { echo "window run failed ($rc)"; exit 1; }
frames=$(wc -l < "$out/trace.jsonl")
[ "$frames" -ge 30 ] || { echo "only $frames frames ran in the window"; exit 1; }
colours=$(convert "$out/after.png" -format '%k' info:)
[ "$colours" -gt 8 ] || { echo "the window shows $colours colours: nothing was drawn"; exit 1; }
echo "window sandbox: $frames frames, $colours colours on screen"
