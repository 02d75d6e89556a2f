#!/usr/bin/env bash
# Photographs the battle board: runs the board picture tests headless and keeps their pictures in
# docs/board/ (dealt boards, a cascade, every special gem standing and going off, markers, popups).
#   tools/board_shots.sh [BUILD_DIR]        (default build/; configured and built when needed)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
out=docs/board
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$dir" --target test_game
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TOLVA_SHOTS_DIR="$shots" \
    "$dir/tests/game/test_game" --gtest_filter='BoardShotsTest.*'
mkdir -p "$out"
rm -f "$out"/*.png
for shot in "$shots"/tolva-*.png; do
    mv "$shot" "$out/$(basename "$shot" | sed 's/^tolva-//')"
done
echo "wrote $(ls "$out" | wc -l) pictures to $out/"
