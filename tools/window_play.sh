#!/usr/bin/env bash
# Plays a new player's first loop in a real window on a virtual display by mouse alone, from the logo
# through a won stage 1 to stage 2's preparation, and photographs every screen:
#   tools/window_play.sh [OUTPUT_DIR]      (default docs/window)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --window
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target tolva
exec /usr/bin/python3 tools/window_play.py "${1:-docs/window}"
