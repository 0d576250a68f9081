#!/usr/bin/env bash
# The whole campaign in one run: start-up, the menus by keyboard, every level of the build in a row
# by "next", home, and a restart that must find the levels passed, their stars and the banked coins
# exactly. The unit pass plays the first levels, and CI's journey_full test the whole row
# (tests/content/journey_full_test.cpp); this plays the whole row on its own and times it.
# Usage: tools/journey_full.sh [BUILD_DIR] (default build-rel, built already).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-rel}
bin="$dir/tests/fq_test_content"
[ -x "$bin" ] || { echo "journey_full: $bin is missing; build first (tools/build.sh $dir ...)" >&2; exit 2; }
start=$(date +%s.%N)
status=0
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} FQ_JOURNEY_LEVELS=18 "$bin" --gtest_filter='JourneyFull.*' || status=$?
end=$(date +%s.%N)
printf 'journey_full: %.1f s wall clock, exit %d\n' "$(echo "$end - $start" | bc)" "$status"
exit "$status"
