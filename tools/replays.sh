#!/usr/bin/env bash
# The committed replays (tests/replays/*.jsonl, one bot battle per board mode) that every build must
# play back identically. When the rules change on purpose, record them again:
#   tools/replays.sh --refresh [BUILD_DIR]
# Without --refresh it plays each one back and prints how fast the battle replayed.
set -euo pipefail
cd "$(dirname "$0")/.."
refresh=0
if [ "${1:-}" = "--refresh" ]; then
    refresh=1
    shift
fi
dir=${1:-build}
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$dir" --target tolva
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
while read -r name stage; do
    case $name in '#'* | '') continue ;; esac
    file=tests/replays/$name.jsonl
    if [ $refresh = 1 ]; then
        bash tests/replays/record.sh "$dir/tolva" Resources "$stage" "$file"
        echo "recorded $file ($(wc -c < "$file") bytes)"
    fi
    echo "$name: $("$dir/tolva" --headless --replay "$file" 2>/dev/null | tr '\n' ' ')"
done < tests/replays/modes.txt
