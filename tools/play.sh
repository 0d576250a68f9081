#!/usr/bin/env bash
# Sets up what is missing, builds the game and starts it as a player meets it (the start-up scene,
# then the main menu). Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh play
bash tools/build.sh build -DCMAKE_BUILD_TYPE=Release -DFQ_BUILD_TESTS=OFF -DFQ_BUILD_BENCH=OFF
exec ./build/flintquake "$@"
