#!/usr/bin/env bash
# Runs every benchmark of a build and writes one JSON line of figures per benchmark.
# Usage: bench/run_all.sh [BUILD_DIR [OUT.jsonl]]   (default build-rel, bench-<date>.jsonl)
# FQ_BENCH_QUICK=1 makes each benchmark short (CI). Compare two runs with
#   tools/bench_compare.py OLD.jsonl NEW.jsonl
# Exits non-zero when a benchmark fails (a budget exceeded, or a crash); the others still run.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
out=${2:-bench-$(date -u +%Y%m%d-%H%M%S).jsonl}
: > "$out"
status=0
for b in "$build"/bench/*_bench; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "-- $name"
  log=$(mktemp)
  "$b" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  line=$(grep -E '^\{"bench": ' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    # A benchmark that reports no figures of its own still gets its line: its exit code.
    line="{\"bench\": \"${name%_bench}\", \"figures\": {}, \"budgets\": {}, \"ok\": $([ "$rc" -eq 0 ] && echo true || echo false)}"
  fi
  echo "$line" >> "$out"
  rm -f "$log"
  if [ "$rc" -ne 0 ]; then
    echo "!! $name failed (exit $rc)"
    status=1
  fi
done
echo "figures written to $out"
exit $status
