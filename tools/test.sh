#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test: the suites with warnings as errors,
# the same suites under AddressSanitizer + UndefinedBehaviorSanitizer, the headless replays and
# the window tests (under Xvfb when there is no display). Ends with a benchmark run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test
jobs=$(nproc 2>/dev/null || echo 2)
export SDL_AUDIODRIVER=dummy

echo "== include order"
bash tools/check_includes.sh
echo "== source format"
bash tools/check_format.sh
echo "== generated content"
bash tools/check_generated.sh

echo "== build (warnings as errors)"
bash tools/build.sh build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFQ_WERROR=ON
echo "== tests"
ctest --test-dir build-test -j "$jobs" --output-on-failure --timeout 600

echo "== build (address and undefined-behaviour sanitizers)"
bash tools/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DFQ_WERROR=ON -DFQ_SANITIZE=ON -DFQ_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
echo "== tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900 -LE no-sanitize

echo "== the Debian package, unpacked and started"
bash tests/scripts/package_check.sh build-package

echo "== soak, short pass (tools/soak.sh runs it for longer)"
bash tools/soak.sh 3700 build-test
FQ_SOAK_LEVELS="Level 1,Level 2,Level 3" bash tools/soak.sh 1200 build-asan

echo "== benchmarks"
# Short runs; a benchmark over its allocation budget fails CI. The figures land in one JSON line
# each (compare runs with tools/bench_compare.py).
FQ_BENCH_QUICK=1 bash bench/run_all.sh build-test build-test/bench-figures.jsonl
