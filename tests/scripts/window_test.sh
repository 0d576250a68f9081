#!/usr/bin/env bash
# The window test: starts the real game in a window (under Xvfb when there is no display), drives
# it with xdotool, takes screenshots of the whole screen before and after, and leaves the trace for
# the caller's checks.
#   window_test.sh OUT_DIR EXE HOLD_KEY HOLD_SECONDS -- GAME_ARGS...
# FQ_WINDOW_WAIT (seconds, default 1) is how long to wait after the window appears before pressing.
# Writes OUT_DIR/trace.jsonl, OUT_DIR/before.png, OUT_DIR/after.png. Exits 77 (skipped) when
# neither a display nor xvfb-run is available.
set -euo pipefail
all_args=("$@")
out=$1 exe=$2 key=$3 hold=$4
shift 4
[ "${1:-}" = "--" ] && shift
mkdir -p "$out"
rm -f "$out"/trace.jsonl "$out"/before.png "$out"/after.png

drive() {
  "$exe" "$@" --trace "$out/trace.jsonl" --data-dir "$out/data" &
  local pid=$!
  local win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name '^Flintquake$' 2>/dev/null | tail -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  if [ -z "$win" ]; then
    kill "$pid" 2>/dev/null || true
    echo "window_test: the game window never appeared" >&2
    return 1
  fi
  # Xvfb has no window manager: give the window the keyboard focus directly; keys then go
  # through XTEST like a real keyboard's.
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  sleep "${FQ_WINDOW_WAIT:-1}"
  import -window root "$out/before.png"
  if [ "$key" != "none" ]; then
    xdotool keydown "$key"
    sleep "$hold"
    xdotool keyup "$key"
  else
    sleep "$hold"
  fi
  sleep 0.3
  import -window root "$out/after.png"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
}

if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  drive "$@"
elif [ -z "${FQ_WINDOW_INNER:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  # Again, inside a fresh virtual screen.
  FQ_WINDOW_INNER=1 xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "${all_args[@]}"
  exit $?
else
  echo "window_test: no display and no xvfb-run" >&2
  exit 77
fi
[ -s "$out/trace.jsonl" ] && [ -s "$out/before.png" ] && [ -s "$out/after.png" ]
