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
seed fuzz_settings_store fuzz/seeds/settings.db
seed fuzz_settings_store_wal fuzz/seeds/settings_with_wal.seed
seed fuzz_atlas_reader Resources/Diamond/*/*.atlas Resources/Res/Spine/loading/*.atlas
seed fuzz_frame_set_reader Resources/Res/UI/icon.plist Resources/Res/UI/start.plist
seed fuzz_driver_script tests/scripts/*.script
seed fuzz_command_line fuzz/seeds/command_line.txt
seed fuzz_replay_reader tests/replays/*.jsonl
targets="fuzz_csv_reader fuzz_layout_reader fuzz_particle_reader fuzz_skeleton_reader fuzz_settings_store
    fuzz_settings_store_wal fuzz_atlas_reader fuzz_frame_set_reader fuzz_command_line fuzz_driver_script fuzz_replay_reader"
for target in $targets; do
    echo "fuzzing $target for ${seconds}s"
    max_len=16384
    [ "$target" = fuzz_settings_store_wal ] && max_len=65536 # a store and its log together
    (cd build-fuzz && ./fuzz/$target -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 \
        -print_final_stats=1 "$corpus_root/$target" 2>&1 | tail -3)
done
echo "fuzzing done"
