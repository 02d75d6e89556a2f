#!/usr/bin/env bash
# Builds and runs every test. TOLVA_SANITIZE=1 does it in a separate AddressSanitizer +
# UndefinedBehaviorSanitizer build, where leaks count as failures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
if [ "${TOLVA_SANITIZE:-0}" = "1" ]; then
    dir=build-asan
    # -O1 as the sanitizers advise: the long board soaks run several times faster than unoptimised.
    flags=(-DTOLVA_SANITIZE=ON -DTOLVA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1")
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
else
    dir=build
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" > /dev/null
cmake --build "$dir"
jobs=$(nproc)
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
