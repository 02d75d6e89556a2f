#!/usr/bin/env bash
# The picture gate by hand: tools/golden.sh [--refresh] [BUILD_DIR]
# Photographs every screen of tests/golden/screens.txt and compares it with its golden picture (the
# new and difference pictures go to BUILD_DIR/golden); --refresh makes the new pictures the golden ones.
set -euo pipefail
cd "$(dirname "$0")/.."
refresh=
if [ "${1:-}" = "--refresh" ]; then
    refresh=--refresh
    shift
fi
dir=${1:-build}
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$dir" --target tolva test_game golden_compare
bash tests/golden/golden_test.sh "$dir/tolva" "$dir/tests/game/test_game" "$dir/tests/golden/golden_compare" \
    "$PWD/Resources" "$dir/golden" $refresh
