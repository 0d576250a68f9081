#!/usr/bin/env bash
# Soak: random play over every shipped level for a number of frames, in the release build and in
# the sanitizer build, and three checks on each run:
#   - no NaN or infinity anywhere in the per-frame trace (they are written as null or nan);
#   - no soft-lock: never 60 s of play (state Playing) in which the hero does not move at all
#     although the input keeps pushing it around;
#   - resident memory flat: the peak of the second half of the run is within 10 % (+8 MB) of the
#     peak of the first half (after a warm-up).
# A sanitizer report or a crash fails the run too.
# Usage: tools/soak.sh [FRAMES=36000] [BUILDS="build-rel build-asan"] [SEED=1]
#   FQ_SOAK_LEVELS="Level 1,Level 2" limits the levels (default: every level in the build list).
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-36000}
builds=${2:-build-rel build-asan}
seed=${3:-1}
work=$(mktemp -d "${TMPDIR:-/tmp}/fq-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [ -n "${FQ_SOAK_LEVELS:-}" ]; then
  IFS=',' read -r -a levels <<<"$FQ_SOAK_LEVELS"
else
  mapfile -t levels < <(python3 -c 'import json, os
for s in json.load(open("content/build.json"))["scenes"]:
    if s["file"].endswith(".tmj") and os.path.exists("content/" + s["file"]): print(s["name"])')
fi

# Random but reproducible input: runs of held movement keys, jumps, shots and grenades.
make_input() {  # SEED FRAMES
  python3 - "$1" "$2" <<'EOF'
import random, sys
rng = random.Random(int(sys.argv[1])); frames = int(sys.argv[2])
keys = ["Left", "Right", "Right", "Up", "Down", "Space", "Space", "F", "G", "Left Shift"]
f = 0
while f < frames - 2:
    k = rng.choice(keys)
    hold = rng.randint(2, 90)
    print(f, k, "down"); print(min(f + hold, frames - 1), k, "up")
    f += rng.randint(1, 40)
EOF
}

check_run() {  # TRACE RSSLOG
  python3 - "$1" "$2" <<'EOF'
import json, math, sys
trace, rsslog = sys.argv[1], sys.argv[2]
problems = []
window = 3600  # 60 s of frames
run_start, xs, ys = None, [], []
def bad(v):
    return v is None or (isinstance(v, float) and not math.isfinite(v))
def walk(v, path):
    if isinstance(v, dict):
        for k, x in v.items(): walk(x, path + "." + k)
    elif isinstance(v, list):
        for i, x in enumerate(v): walk(x, f"{path}[{i}]")
    elif bad(v) and not path.startswith(".panels"):
        raise ValueError(path)
with open(trace) as f:
    for line in f:
        for word in ("NaN", "nan", "Infinity", "inf"):
            if word in line.replace('"', ' ').split(): problems.append("non-finite number: " + line[:120])
        fr = json.loads(line)
        try: walk({k: v for k, v in fr.items() if k in ("hero", "camera", "time", "timeScale", "health")}, "")
        except ValueError as e: problems.append(f"frame {fr.get('frame')}: null or non-finite at {e}"); break
        hero = fr.get("hero")
        if fr.get("state") != "Playing" or not isinstance(hero, dict):
            xs, ys = [], []; continue
        xs.append(hero["x"]); ys.append(hero["y"])
        if len(xs) >= window:
            if max(xs) - min(xs) < 0.05 and max(ys) - min(ys) < 0.05:
                problems.append(f"soft-lock: the hero did not move for 60 s up to frame {fr['frame']} "
                                f"at ({hero['x']:.2f}, {hero['y']:.2f})"); break
            xs, ys = xs[-window // 2:], ys[-window // 2:]
rss = [int(l) for l in open(rsslog) if l.strip().isdigit()]
if len(rss) >= 8:
    n = len(rss); first = max(rss[n // 8: n // 2]); second = max(rss[n // 2:])
    if second > first * 1.10 + 8192: problems.append(f"memory grows: peak {first} kB in the first half, {second} kB after")
print("; ".join(problems) if problems else f"ok (peak RSS {max(rss) if rss else 0} kB)")
sys.exit(1 if problems else 0)
EOF
}

failed=0
for build in $builds; do
  game=$build/flintquake
  if [ ! -x "$game" ]; then echo "-- $build: no game built, skipped"; continue; fi
  for level in "${levels[@]}"; do
    name=${level// /_}
    run=$work/$build/$name
    mkdir -p "$run"
    make_input "$seed" "$frames" >"$run/input.txt"
    "$game" --headless --ads off --lang en --scene "$level" --seed "$seed" --frames "$frames" --input "$run/input.txt" \
      --data-dir "$run/data" --trace "$run/trace.jsonl" >"$run/log.txt" 2>&1 &
    pid=$!
    : >"$run/rss.txt"
    while kill -0 "$pid" 2>/dev/null; do
      awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" >>"$run/rss.txt" 2>/dev/null || true
      sleep 0.2
    done
    rc=0
    wait "$pid" || rc=$?
    if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$run/log.txt"; then
      echo "FAIL $build $level: exit $rc"; grep -E 'Sanitizer|runtime error' "$run/log.txt" | head -5; failed=1; continue
    fi
    if verdict=$(check_run "$run/trace.jsonl" "$run/rss.txt"); then
      echo "ok   $build $level: $frames frames, $verdict"
    else
      echo "FAIL $build $level: $verdict"; failed=1
    fi
  done
done
exit $failed
