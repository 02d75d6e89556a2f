#!/usr/bin/env bash
# Builds the game (Release) and writes docs/stage_report.md: the board bot plays a campaign through every
# stage once per seed, each with a new hero (its progress in a scratch folder, not the saved game).
#   tools/stage_report.sh [BUILD_DIR] [SEEDS]   (default build/ and 3; configured when needed)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
seeds=${2:-3}
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
elif ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$dir/CMakeCache.txt"; then
    echo "stage_report: $dir is not a Release build; using it as it is (slower)" >&2
fi
cmake --build "$dir" --target tolva -j 6
mkdir -p docs
started=$(date +%s)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$dir/tolva" --headless --stage-report docs/stage_report.md --seeds "$seeds" 2> >(grep "^tolva:" >&2 || true)
echo "stage_report: wrote docs/stage_report.md in $(($(date +%s) - started)) s"
