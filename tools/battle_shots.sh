#!/usr/bin/env bash
# Photographs the fight: runs the battle picture tests headless and keeps their pictures as
# docs/battle.png (a battle on a stage with moves and goals, the hero swinging a moment after a swap
# made a line) and docs/pause.png (the pause panel over a battle).
#   tools/battle_shots.sh [BUILD_DIR]        (default build/; configured and built when needed)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$dir" --target test_game
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TOLVA_SHOTS_DIR="$shots" \
    "$dir/tests/game/test_game" --gtest_filter='BattleShotsTest.*'
for shot in battle pause; do
    mv "$shots/tolva-$shot.png" "docs/$shot.png"
done
echo "wrote docs/battle.png and docs/pause.png"
