#!/usr/bin/env bash
# Replays end to end: replay_test.sh TOLVA ASSETS
# A bot battle recorded now on every board mode plays back identically (and recording it again gives the
# same file); files of another version, damaged or cut short are refused with exit 2; an input moved or an
# end state changed is caught as a divergence with exit 1.
set -uo pipefail
tolva=$1 assets=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0

check() { # check NAME WANT_CODE WANT_TEXT FILE
    local out code
    out=$("$tolva" --headless --assets "$assets" --replay "$4" 2>&1)
    code=$?
    if [ "$code" != "$2" ] || ! grep -qF -- "$3" <<<"$out"; then
        echo "FAIL $1: exit $code (want $2 and \"$3\"), output: $(tail -5 <<<"$out")"
        failures=$((failures + 1))
    else
        echo "ok   $1"
    fi
}

while read -r name stage; do
    case $name in '#'* | '') continue ;; esac
    bash "$here/record.sh" "$tolva" "$assets" "$stage" "$work/$name.jsonl"
    bash "$here/record.sh" "$tolva" "$assets" "$stage" "$work/$name-again.jsonl"
    if cmp -s "$work/$name.jsonl" "$work/$name-again.jsonl"; then
        echo "ok   $name: recorded twice, the same file"
    else
        echo "FAIL $name: two recordings of the same battle differ"
        failures=$((failures + 1))
    fi
    check "$name replays" 0 "the replay matches the recording" "$work/$name.jsonl"
done < "$here/modes.txt"

plain=$work/plain.jsonl
sed '1s/"tolva_replay":1/"tolva_replay":2/' "$plain" > "$work/v2.jsonl"
check "another version" 2 "a replay of version 2; this tolva plays version 1" "$work/v2.jsonl"
head -n -1 "$plain" > "$work/cut.jsonl"
check "cut short" 2 "cut short" "$work/cut.jsonl"
sed '5s/.*/{"f":/' "$plain" > "$work/broken.jsonl"
check "a broken line" 2 "line 5: not a JSON object" "$work/broken.jsonl"
: > "$work/empty.jsonl"
check "an empty file" 2 "an empty file" "$work/empty.jsonl"
check "no such file" 2 "cannot read the replay" "$work/none.jsonl"
# The first swap of the battle made in the last column: the board differs from the frame it lands on.
first=$(grep -n '"in":"down"' "$plain" | head -1 | cut -d: -f1)
last=$(grep -n '"in":"up"' "$plain" | head -1 | cut -d: -f1)
sed "${first},${last}s/\"x\":[0-9.]*/\"x\":468.0/" "$plain" > "$work/moved.jsonl"
check "a moved touch" 1 "the replay diverges at frame" "$work/moved.jsonl"
check "both states shown" 1 "replayed: MainClearScene" "$work/moved.jsonl"
# A hand-edited check whose sum no longer matches its state is damage, not a divergence.
sed '3s/"sum":"[0-9a-f]*"/"sum":"0000000000000000"/' "$plain" > "$work/sum.jsonl"
check "a check that lies" 2 "does not match its state" "$work/sum.jsonl"
sed '$s/"stamina":[0-9]*/"stamina":999/' "$plain" > "$work/end.jsonl"
check "another end state" 1 "its end state differs" "$work/end.jsonl"
check "the end state names the difference" 1 "/stamina: recorded 999" "$work/end.jsonl"

[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
echo "every replay check held"
