#!/usr/bin/env bash
# What the window costs at rest on each screen (logo, title, menu, battle): % of a core and resident
# memory, then the peak resident memory, on a virtual display. Builds BUILD_DIR's tolva first.
#   tools/measure_idle.sh [BUILD_DIR] [SECONDS]     (defaults: build, 10 seconds a screen)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --window
dir=${1:-build}
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$dir" --target tolva > /dev/null
PYTHONPATH=tools exec /usr/bin/python3 tools/measure_idle.py "$dir" "${2:-10}"
