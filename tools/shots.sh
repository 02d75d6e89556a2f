#!/usr/bin/env bash
# Runs picture tests headless and keeps the pictures they take (OffscreenShot under TOLVA_SHOTS_DIR)
# in a folder, named as the tests name them.
#   tools/shots.sh GTEST_FILTER OUTPUT_DIR [BUILD_DIR]   (default build/; configured and built when needed)
set -euo pipefail
cd "$(dirname "$0")/.."
filter=$1
out=$2
dir=${3:-build}
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$dir" --target test_game
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TOLVA_SHOTS_DIR="$shots" \
    "$dir/tests/game/test_game" --gtest_filter="$filter"
mkdir -p "$out"
for shot in "$shots"/tolva-*.png; do
    mv "$shot" "$out/$(basename "$shot" | sed 's/^tolva-//')"
    echo "wrote $out/$(basename "$shot" | sed 's/^tolva-//')"
done
