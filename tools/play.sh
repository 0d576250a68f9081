#!/usr/bin/env bash
# Sets up what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh build -DCMAKE_BUILD_TYPE=Release -DFQ_BUILD_TESTS=OFF -DFQ_BUILD_BENCH=OFF
if [ $# -eq 0 ]; then
  set -- --level content/levels/level_01.tmj
fi
exec ./build/flintquake "$@"
