#!/usr/bin/env bash
# Stages 1 to 12 from a new data folder by taps (tour/taps.txt) and the board bot, the game killed by
# SIGKILL at a random frame and started again from the same folder, at least 20 times along the way.
# After every restart the saved progress must be the one committed before the kill, and the game must go
# on from it to the end.   kill_run.sh TOLVA ASSETS [SEED]   (the seed picks the frames; it is printed)
set -uo pipefail
tolva=$1 assets=$2 seed=${3:-16}
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$data" "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
stages=12 least_kills=20 most_lives=200
# The kill falls in [60, window) frames of a life; the window grows by half after a life that won no stage.
shortest=60 first_window=1000
window=$first_window
printf 'tour %s %s\n' "$here/tour/taps.txt" "$stages" > "$work/tour.script"
RANDOM=$seed
echo "kill run: seed $seed"

stage_of() { # the stages won in a committed store's line, 0 on a new game
    local n
    n=$(grep -o '"iCurrentStage":[0-9]*' <<<"$1" | cut -d: -f2)
    echo "${n:-0}"
}
fail() {
    echo "FAIL (seed $seed, life $life): $*"
    exit 1
}

kills=0 before="" life=0
while :; do
    life=$((life + 1))
    [ "$life" -le "$most_lives" ] || fail "still not through stage $stages after $most_lives lives"
    frame=$((shortest + (RANDOM * 32768 + RANDOM) % (window - shortest)))
    # Each life starts an hour after the last one, so that the stamina spent in killed battles comes back.
    clock=$(date -u -d "2026-12-01 09:00 UTC + $life hours" "+%Y-%m-%d %H:%M")
    "$tolva" --headless --seed "$life" --clock "$clock" --assets "$assets" --data-dir "$data" \
        --script "$work/tour.script" --kill-at-frame "$frame" > "$work/life.log" 2>&1 &
    wait $! 2> /dev/null
    code=$?
    start=$(sed -n 's/^committed at start: //p' "$work/life.log")
    if [ -n "$before" ] && [ "$start" != "$before" ]; then
        echo "committed before the kill: $before"
        echo "found at the restart:      $start"
        fail "the restart does not find the progress committed before the kill"
    fi
    if [ "$code" = 137 ]; then
        kills=$((kills + 1))
        before=$(sed -n 's/^committed before the kill: //p' "$work/life.log")
        [ -n "$before" ] || fail "killed at frame $frame without saying what it had committed"
        won=$(stage_of "$before")
        echo "life $life: killed at frame $frame with $won stages won"
        if [ "$won" = "$(stage_of "$start")" ]; then
            window=$((window * 3 / 2))
        else
            window=$first_window
        fi
    elif [ "$code" = 0 ]; then
        echo "life $life: through stage $stages before frame $frame"
        [ "$kills" -ge "$least_kills" ] || fail "only $kills kills on the way through stage $stages"
        break
    else
        tail -5 "$work/life.log"
        fail "the game failed (exit $code) in a life to be killed at frame $frame"
    fi
done
printf 'expect committed iCurrentStage %s\n' "$stages" > "$work/check.script"
"$tolva" --headless --seed 1 --clock "2026-12-02 09:00" --assets "$assets" --data-dir "$data" \
    --script "$work/check.script" > "$work/check.log" 2>&1 || { tail -3 "$work/check.log"; fail "the progress after the run"; }
echo "kill run: $kills kills in $life lives, stage $stages reached, nothing committed was lost"
