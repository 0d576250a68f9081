#!/usr/bin/env bash
# Window benchmark: the real game in an Xvfb window (no GPU), --renderer auto, audio on SDL's
# dummy driver. Two runs per case: Level 1's recorded replay (running) and Level 1 with no input
# for 900 frames (standing: the camera's idle zoom comes in). Cases: 1280x720 and 1920x1080, each
# pinned to 2 cores (taskset -c 0,1) and unpinned. Prints per run: whole-process CPU per shown
# frame (user + system), FPS, frame-interval p50/p95/max, peak RSS, the most threads seen and the
# time from process start to the first presented frame; with --json FILE also one JSON line each.
#
# Usage: tools/window_bench.sh [--bin PATH] [--frames N] [--json FILE] [--sizes "1280x720 ..."]
#   --frames N  caps each run (the replay has 2949 frames; 600 is a quick look)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build-rel/flintquake
frames=""
json=""
sizes="1280x720 1920x1080"
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --json) json=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -x "$bin" ] || { echo "no game binary at $bin (build first)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is needed" >&2; exit 2; }
[ -z "$json" ] || : > "$json"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
replay=tests/replays/level_01.replay

# Runs the command with FQ_LAUNCH_NS set to now on the monotonic clock, in the same process.
launcher='import os, sys, time
os.environ["FQ_LAUNCH_NS"] = str(time.monotonic_ns())
os.execvp(sys.argv[1], sys.argv[1:])'

run_case() {  # size pin scenario
  local size=$1 pin=$2 scenario=$3
  local w=${size%x*} h=${size#*x}
  local display=":$((90 + RANDOM % 800))"
  Xvfb "$display" -screen 0 "${w}x${h}x24" -nolisten tcp >/dev/null 2>&1 &
  local xpid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  local args=(--renderer auto --window-size "$size" --data-dir "$work/data-$RANDOM")
  if [ "$scenario" = running ]; then args+=(--replay "$replay"); else args+=(--scene "Level 1" --frames "${frames:-900}"); fi
  [ -n "$frames" ] && [ "$scenario" = running ] && args+=(--frames "$frames")
  local pinning=()
  [ "$pin" = pinned ] && pinning=(taskset -c 0,1)
  local stats="$work/stats.json" timing="$work/time.txt"
  rm -f "$stats"
  DISPLAY=$display SDL_AUDIODRIVER=dummy FQ_FRAME_STATS=$stats \
    /usr/bin/time -f "%U %S %M" -o "$timing" "${pinning[@]}" python3 -c "$launcher" "$bin" "${args[@]}" \
    >"$work/game.log" 2>&1 &
  local tpid=$! threads=0
  while kill -0 "$tpid" 2>/dev/null; do
    for p in $(pgrep -f -- "--window-size $size --data-dir $work" || true); do
      t=$(awk '/^Threads:/ {print $2}' "/proc/$p/status" 2>/dev/null || echo 0)
      [ "${t:-0}" -gt "$threads" ] && threads=$t
    done
    sleep 0.25
  done
  wait "$tpid" || echo "   (the game exited with an error; see below)"
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  # A build without frame statistics (an older one, to compare with) still gets CPU, memory and
  # threads, per the frames it was asked to run.
  local asked=${frames:-$([ "$scenario" = running ] && sed -n 's/^# frames //p' "$replay" || echo 900)}
  python3 - "$stats" "$timing" "$size" "$pin" "$scenario" "$threads" "$json" "$asked" <<'PY'
import json, os, sys
nothing = {"frames": int(sys.argv[8]), "fps": None, "interval_p50_ms": None, "interval_p95_ms": None,
           "interval_max_ms": None, "first_frame_s": None}
have = os.path.exists(sys.argv[1]) and os.path.getsize(sys.argv[1]) > 0
stats = json.load(open(sys.argv[1])) if have else nothing
user, system, rss_kb = open(sys.argv[2]).read().split()[-3:]
size, pin, scenario, threads, out = sys.argv[3:8]
frames = max(1, stats["frames"])
rec = {"bench": f"window_{scenario}_{size}_{pin}", "figures": {
    "cpu_ms_per_frame": (float(user) + float(system)) * 1000 / frames, "fps": stats["fps"],
    "interval_p50_ms": stats["interval_p50_ms"], "interval_p95_ms": stats["interval_p95_ms"],
    "interval_max_ms": stats["interval_max_ms"], "peak_rss_mb": int(rss_kb) / 1024,
    "threads": int(threads), "first_frame_s": stats["first_frame_s"]}, "budgets": {}, "ok": True}
f = rec["figures"]
n = lambda v, spec: "-" if v is None else format(v, spec)
print(f"{scenario:>8} {size:>9} {pin:>8}  cpu {f['cpu_ms_per_frame']:6.2f} ms/frame  {n(f['fps'], '6.2f')} fps  "
      f"interval p50 {n(f['interval_p50_ms'], '5.2f')} p95 {n(f['interval_p95_ms'], '5.2f')} "
      f"max {n(f['interval_max_ms'], '6.2f')} ms  rss {f['peak_rss_mb']:6.1f} MB  threads {f['threads']:3d}  "
      f"first frame {n(f['first_frame_s'], '.3f')} s")
if out:
    with open(out, "a") as o:
        o.write(json.dumps(rec) + "\n")
PY
}

for size in $sizes; do
  for pin in pinned unpinned; do
    for scenario in running standing; do
      run_case "$size" "$pin" "$scenario"
    done
  done
done
