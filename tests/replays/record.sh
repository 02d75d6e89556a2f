#!/usr/bin/env bash
# Records the bot's battle of one stage, headless from a new data folder, with the fixed seed and clock
# of the driver scripts: record.sh TOLVA ASSETS STAGE FILE
set -euo pipefail
tolva=$1 assets=$2 stage=$3 file=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo play > "$data/play.script"
"$tolva" --headless --seed 7 --clock "2026-12-01 09:00" --assets "$assets" --data-dir "$data" \
    --stage "$stage" --script "$data/play.script" --record "$file" > /dev/null
