#!/usr/bin/env bash
# Runs every libFuzzer target for a given time on all cores and prints, per target, the executions,
# the coverage reached, the size of the corpus and the findings (crashes, timeouts, out-of-memory).
# Usage: tools/fuzz.sh [SECONDS_PER_TARGET=300] [BUILD_DIR=build-rel]
# The targets and their settings come from the build (tests/fuzz.cmake); the seeds are the small
# corpora in the repository. What a run learns stays in BUILD_DIR/tests/fuzz/work/<target>, so a
# second run goes on where the first stopped; findings land in BUILD_DIR/tests/fuzz/findings/<target>.
# Exit status 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
build=${2:-build-rel}
out=$build/tests/fuzz
list=$out/fuzz_targets.txt
cores=$(nproc 2>/dev/null || echo 2)
[ -f "$list" ] || { echo "no fuzz targets in $build (clang++ with libFuzzer missing, or not configured)"; exit 2; }
targets=$(cut -d' ' -f1 "$list")
cmake --build "$build" --target $(for t in $targets; do printf 'fq_%s ' "$t"; done) >/dev/null

found=0
printf '%-14s %12s %8s %8s %8s %s\n' target executions cov ft corpus findings
while read -r name max_len seeds; do
  work=$out/work/$name findings=$out/findings/$name log=$out/work/$name.log
  mkdir -p "$work" "$findings"
  # -fork keeps going after a finding (each is kept in `findings`); -len_control=0 lets the
  # mutations reach the size of real files at once.
  # shellcheck disable=SC2086
  "$out/$name" -fork="$cores" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" \
    -max_len="$max_len" -len_control=0 -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$findings/" \
    "$work" $seeds >"$log" 2>&1 || true
  last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
  execs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$last")
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  corpus=$(find "$work" -type f | wc -l)
  n=$(find "$findings" -type f | wc -l)
  [ "$n" -gt 0 ] && found=1
  printf '%-14s %12s %8s %8s %8s %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$corpus" \
    "$([ "$n" -gt 0 ] && echo "$n in $findings" || echo none)"
done <"$list"
exit $found
