#!/usr/bin/env bash
# Storage faults as a player meets them, run as an unprivileged user (root writes anywhere):
# storage_faults_test.sh TOLVA ASSETS. A store that can be read but not written keeps the progress and
# tells the player; an unreadable one is left in place; a failed last commit ends headless with exit 1.
set -uo pipefail
tolva=$1 assets=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
skip=77
as_user=()
if [ "$(id -u)" = 0 ]; then
    if ! command -v setpriv > /dev/null || ! id nobody > /dev/null 2>&1; then
        echo "SKIP: running as root with no setpriv or no user nobody to give up root to"
        exit $skip
    fi
    as_user=(setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups)
fi
root=$(mktemp -d)
trap 'chmod -R u+rwx "$root" 2> /dev/null; rm -rf "$root"' EXIT
chmod 755 "$root"
tolva_copy="$root/tolva"
cp "$tolva" "$tolva_copy" # the build folder may be closed to other users
chmod 755 "$tolva_copy"
failures=0 passes=0

result() { # result NAME OK MESSAGE
    if [ "$2" = 1 ]; then
        echo "ok   $1"
        passes=$((passes + 1))
    else
        echo "FAIL $1: $3"
        failures=$((failures + 1))
    fi
}

run() { # run DATA SCRIPT: sets out and code
    out=$(cd "$root" && "${as_user[@]}" "$tolva_copy" --headless --seed 7 --clock "2026-12-01 09:00" \
        --assets "$assets" --data-dir "$1" --script "$2" 2>&1)
    code=$?
}

# A data folder with one start played: the story was seen, so a later start goes to the main menu.
fresh() { # fresh NAME: sets data
    data="$root/$1"
    mkdir -p "$data"
    [ "$(id -u)" = 0 ] && chown nobody "$data"
    run "$data" "$here/chains/first_start.script"
    [ "$code" = 0 ] || { echo "FAIL $1: the first start did not play: $out"; exit 1; }
}

told='progress could not be saved'
for fault in file folder; do
    fresh "read-only-$fault"
    before=$(md5sum < "$data/settings.db")
    if [ "$fault" = file ]; then chmod 444 "$data/settings.db"; else chmod 555 "$data"; fi
    run "$data" "$here/storage/read_only_start.script"
    result "read-only $fault: progress read, player told" "$([ "$code" = 1 ] && grep -qF "$told" <<< "$out" && ! grep -qF ".script:" <<< "$out" && echo 1)" "exit $code: $out"
    result "read-only $fault: file unchanged" "$([ "$(md5sum < "$data/settings.db")" = "$before" ] && echo 1)" "the store changed"
    chmod 755 "$data"
    chmod 644 "$data/settings.db"
    run "$data" "$here/chains/second_start.script"
    result "read-only $fault: saved again once writable" "$([ "$code" = 0 ] && echo 1)" "exit $code: $out"
done

fresh unreadable
before=$(md5sum < "$data/settings.db")
chmod 000 "$data/settings.db"
run "$data" "$here/storage/unreadable_start.script"
result "unreadable: player told, exit 1" "$([ "$code" = 1 ] && grep -qF "$told" <<< "$out" && ! grep -qF ".script:" <<< "$out" && echo 1)" "exit $code: $out"
chmod 644 "$data/settings.db"
result "unreadable: left in place, unchanged" "$([ "$(md5sum < "$data/settings.db")" = "$before" ] && ! ls "$data" | grep -q corrupt && echo 1)" "$(ls "$data")"
run "$data" "$here/chains/second_start.script"
result "unreadable: the progress is there once readable" "$([ "$code" = 0 ] && echo 1)" "exit $code: $out"

# A full disk: the store may not grow (an ignored SIGXFSZ lets the write fail instead of the program).
fresh full-disk
size_kb=$(( $(stat -c %s "$data/settings.db") / 1024 ))
out=$(cd "$root" && trap '' XFSZ && ulimit -f "$size_kb" && "${as_user[@]}" "$tolva_copy" --headless --seed 7 \
    --clock "2026-12-01 09:00" --assets "$assets" --data-dir "$data" --script "$here/storage/read_only_start.script" 2>&1)
code=$?
result "full disk: player told, exit 1" "$([ "$code" = 1 ] && grep -qF "$told" <<< "$out" && ! grep -qF ".script:" <<< "$out" && echo 1)" "exit $code: $out"
run "$data" "$here/chains/second_start.script"
result "full disk: the progress is kept" "$([ "$code" = 0 ] && echo 1)" "exit $code: $out"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
