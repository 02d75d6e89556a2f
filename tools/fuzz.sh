#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time: tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DTOLVA_FUZZ=ON -DTOLVA_TESTS=OFF -DTOLVA_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=0"
corpus_root=$(mktemp -d)
trap 'rm -rf "$corpus_root"' EXIT
seed() { # seed TARGET FILES...
    mkdir -p "$corpus_root/$1"
    shift_target=$1
    shift
    for f in "$@"; do [ -f "$f" ] && cp "$f" "$corpus_root/$shift_target/"; done
    return 0
}
seed fuzz_csv_reader Resources/Info/*.csv
seed fuzz_layout_reader Resources/Res/UI/*.json tests/engine/ui/fixtures/*.json
seed fuzz_particle_reader Resources/Effect/*.plist
seed fuzz_skeleton_reader Resources/Diamond/stone0_iphone/skeleton.json Resources/Res/Spine/loading/skeleton.json
seed fuzz_settings_store
seed fuzz_replay_reader tests/replays/*.jsonl
for target in fuzz_csv_reader fuzz_layout_reader fuzz_particle_reader fuzz_skeleton_reader fuzz_settings_store \
    fuzz_replay_reader; do
    echo "fuzzing $target for ${seconds}s"
    (cd build-fuzz && ./fuzz/$target -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 \
        -print_final_stats=1 "$corpus_root/$target" 2>&1 | tail -3)
done
echo "fuzzing done"
