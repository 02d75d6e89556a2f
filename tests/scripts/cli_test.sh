#!/usr/bin/env bash
# The program's answers to good and bad command lines: cli_test.sh TOLVA ASSETS
set -uo pipefail
tolva=$1 assets=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0
passes=0

check() { # check NAME WANT_CODE WANT_TEXT -- command...
    local name=$1 want=$2 text=$3
    shift 4
    local out code
    out=$("$@" 2>&1)
    code=$?
    if [ "$code" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL $name: exit $code (want $want), output: $out"
        failures=$((failures + 1))
    else
        echo "ok   $name"
        passes=$((passes + 1))
    fi
}

check version 0 "tolva " -- "$tolva" --version
check help 0 "--headless" -- "$tolva" --help
check help-autoplay 0 "--autoplay" -- "$tolva" --help
check help-stage-report 0 "--stage-report FILE" -- "$tolva" --help
check bad-flag 2 'unknown option "--fly"' -- "$tolva" --fly
check bad-seed 2 "--seed needs a whole number" -- "$tolva" --headless --seed abc
check stage-needs-headless 2 "--stage needs --headless" -- "$tolva" --stage 3 --assets "$assets" --data-dir "$data"
check bad-clock 2 "--clock needs" -- "$tolva" --headless --clock "soon"
check missing-assets 2 "no game assets" -- "$tolva" --headless --assets "$data/nowhere"
check missing-script 2 "cannot read script" -- "$tolva" --script "$data/none.script" --assets "$assets" --data-dir "$data"
printf 'jump 3\n' > "$data/bad.script"
check bad-script-line 2 'unknown command "jump"' -- "$tolva" --script "$data/bad.script" --assets "$assets" --data-dir "$data"
printf 'expect dump hero 1\n' > "$data/dump.script"
check expect-dump-needs-path 2 "needs a path such as /hero/hp" -- "$tolva" --script "$data/dump.script" --assets "$assets" --data-dir "$data"
printf 'expect dump /hero~9 1\n' > "$data/dump.script"
check expect-dump-bad-path 2 "is not a path of the dump" -- "$tolva" --script "$data/dump.script" --assets "$assets" --data-dir "$data"
check replay-alone 2 "--replay takes its seed, clock, stage and saved game from the file" -- "$tolva" --headless --replay x.jsonl --seed 3
check record-unwritable 2 "cannot write the replay" -- "$tolva" --headless --frames 1 --assets "$assets" --data-dir "$data" --record "$data/no/such/folder/r.jsonl"
printf 'expect scene Nowhere\n' > "$data/fail.script"
check failed-expect 1 "expected scene Nowhere" -- "$tolva" --script "$data/fail.script" --assets "$assets" --data-dir "$data"
# No display, whatever video driver SDL would fall back to; a bound on the time, since the fault is a
# window that never shows and never ends.
check no-display 2 "DISPLAY and WAYLAND_DISPLAY are not set); run with --headless" -- \
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$tolva" --assets "$assets" --data-dir "$data"
check display-nowhere 2 "run with --headless" -- \
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97 timeout 30 "$tolva" --assets "$assets" --data-dir "$data"
check autoplay 0 "autoplay: 3 moves on stage 1" -- "$tolva" --headless --autoplay --moves 3 --seed 7 --assets "$assets" --data-dir "$data"
check moves-need-autoplay 2 "--moves needs --autoplay" -- "$tolva" --headless --moves 3
check bad-moves 2 "--moves needs a whole number" -- "$tolva" --headless --autoplay --moves none
check seeds-need-report 2 "--seeds needs --stage-report" -- "$tolva" --headless --seeds 2
check report-runs-alone 2 "--stage-report runs alone" -- "$tolva" --stage-report "$data/r.md" --autoplay
check autoplay-no-stage 1 "did not start" -- "$tolva" --headless --autoplay --stage 9999 --assets "$assets" --data-dir "$data"
check headless-frames 0 "" -- "$tolva" --headless --frames 10 --assets "$assets" --data-dir "$data"
# Counts and durations above their bound are errors, not a run of nothing or of hours.
for line in "frames 2147483648" "frames -1" "wait 1e30" "wait 3e7" "wait nan" "play 2147483648" "stage 2147483648"; do
    echo "$line" > "$data/bound.script"
    check "bound: $line" 2 "${line%% *} needs" -- "$tolva" --script "$data/bound.script" --assets "$assets" --data-dir "$data"
done
check script-folder 2 "--script needs a file" -- "$tolva" --script "$data" --assets "$assets" --data-dir "$data"
check empty-data-dir 2 "--data-dir needs a folder name" -- "$tolva" --headless --frames 1 --data-dir ""
check report-no-folder 2 "there is no folder $data/nowhere" -- timeout 10 "$tolva" --stage-report "$data/nowhere/r.md" --assets "$assets"
check report-on-folder 2 "is a folder" -- timeout 10 "$tolva" --stage-report "$data" --assets "$assets"

# The bot without --data-dir plays in a scratch folder: the player's own save folder is not touched.
home="$data/home"
mkdir -p "$home"
check autoplay-scratch 0 "autoplay: 3 moves on stage 1" -- env HOME="$home" XDG_DATA_HOME="$home/share" "$tolva" --headless --autoplay --moves 3 --seed 7 --assets "$assets"
if [ -z "$(find "$home" -name settings.db)" ]; then
    echo "ok   autoplay-scratch-untouched"
    passes=$((passes + 1))
else
    echo "FAIL autoplay-scratch-untouched: $(find "$home" -name settings.db)"
    failures=$((failures + 1))
fi

# A layout the game cannot do without ends the program at start with a clear message, not a dead end.
cp -rs "$(cd "$assets" && pwd)" "$data/broken-assets"
rm "$data/broken-assets/Res/UI/ui_start.json"
echo '{"broken' > "$data/broken-assets/Res/UI/ui_start.json"
check broken-title-layout 2 "Res/UI/ui_start.json is missing or cannot be read" -- "$tolva" --headless --frames 1 --assets "$data/broken-assets" --data-dir "$data"
sed 's/"start_0"/"start_9"/g; s/"start"/"begin"/g' "$assets/Res/UI/ui_start.json" > "$data/broken-assets/Res/UI/ui_start.json"
check title-without-start 2 'has no widget "start_0"' -- "$tolva" --headless --frames 1 --assets "$data/broken-assets" --data-dir "$data"
rm -rf "$data/broken-assets"

mkdir -p "$data/damaged"
head -c 3000 /dev/urandom > "$data/damaged/settings.db"
check damaged-store 0 "moved aside" -- "$tolva" --headless --frames 10 --assets "$assets" --data-dir "$data/damaged"
if [ -f "$data/damaged/settings.db.corrupt-1" ]; then
    echo "ok   damaged-store-kept"
    passes=$((passes + 1))
else
    echo "FAIL damaged-store-kept: the damaged file was not kept aside"
    failures=$((failures + 1))
fi

# Without a display (and, on this machine, perhaps without sound) the program says so in at most two
# lines of its own: no pages from the sound libraries, no display clients' warnings.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR timeout 30 "$tolva" --assets "$assets" --data-dir "$data" 2>&1)
if [ "$(wc -l <<<"$out")" -le 2 ] && ! grep -qE "ALSA lib|XDG_RUNTIME_DIR" <<<"$out"; then
    echo "ok   quiet-console"
    passes=$((passes + 1))
else
    echo "FAIL quiet-console: $out"
    failures=$((failures + 1))
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
