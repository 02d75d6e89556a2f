#!/usr/bin/env bash
# The picture gate: photographs every screen of screens.txt and compares each with its golden picture.
#   golden_test.sh TOLVA TEST_GAME GOLDEN_COMPARE ASSETS OUT_DIR [--refresh]
# The new pictures go to OUT_DIR/new; a screen that changed also gets OUT_DIR/diff/NAME.png (its
# changed pixels in red over the golden one, dimmed). With --refresh the new pictures become the golden
# ones (and goldens of screens no longer listed go).
set -uo pipefail
tolva=$(realpath "$1") test_game=$(realpath "$2") compare=$(realpath "$3") assets=$(realpath "$4") out=$(realpath -m "$5")
refresh=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
rm -rf "$out"
mkdir -p "$out/new" "$out/diff"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows=$(grep -v '^#' "$here/screens.txt" | awk 'NF == 3')
# Each script and each test runs once, in a process of its own, however many screens it takes.
while read -r script; do
    mkdir -p "$work/data-$script"
    (cd "$out/new" && "$tolva" --headless --seed 7 --clock "2026-12-01 09:00" --assets "$assets" \
        --data-dir "$work/data-$script" --script "$here/$script" > "$work/$script.log" 2>&1) ||
        echo "the script $script failed: $(tail -3 "$work/$script.log")"
done < <(awk '$2 == "script" {print $3}' <<<"$rows" | sort -u)
while read -r test; do
    mkdir -p "$work/shots"
    TOLVA_SHOTS_DIR="$work/shots" "$test_game" --gtest_filter="$test" > "$work/test.log" 2>&1 ||
        echo "the test $test failed (its own failure shows in the suite): $(grep -m1 -A2 Failure "$work/test.log")"
    for shot in "$work/shots"/tolva-*.png; do
        [ -f "$shot" ] && mv "$shot" "$out/new/${shot##*/tolva-}"
    done
done < <(awk '$2 == "test" {print $3}' <<<"$rows" | sort -u)

failures=0
while read -r name _; do
    fresh=$out/new/$name.png golden=$here/$name.png
    if [ ! -f "$fresh" ]; then
        echo "FAIL $name: no picture was taken (see its line in screens.txt)"
        failures=$((failures + 1))
    elif [ "$refresh" = --refresh ]; then
        cp "$fresh" "$golden"
        echo "refreshed $golden"
    elif [ ! -f "$golden" ]; then
        echo "FAIL $name: no golden picture yet; new picture $fresh (bash tools/golden.sh --refresh)"
        failures=$((failures + 1))
    elif verdict=$("$compare" "$golden" "$fresh" "$out/diff/$name.png"); then
        echo "ok   $name: $verdict"
    else
        echo "FAIL $name: $verdict"
        echo "     new picture $fresh, difference $out/diff/$name.png, golden $golden"
        failures=$((failures + 1))
    fi
done <<<"$rows"
for golden in "$here"/*.png; do
    name=$(basename "$golden" .png)
    if ! awk '{print $1}' <<<"$rows" | grep -qx "$name"; then
        if [ "$refresh" = --refresh ]; then
            rm "$golden"
            echo "removed $golden (no longer in screens.txt)"
        else
            echo "FAIL $name: a golden picture without a line in screens.txt"
            failures=$((failures + 1))
        fi
    fi
done
[ "$failures" = 0 ] || { echo "$failures screens failed the picture gate"; exit 1; }
echo "every screen matches its golden picture"
