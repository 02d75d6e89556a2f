#!/usr/bin/env bash
# Runs one driver script headless with a fresh data folder: run_script.sh TOLVA ASSETS SCRIPT [SCRIPT...]
# Several scripts run one after the other on the same data folder (restarts of the game).
set -euo pipefail
tolva=$1 assets=$2
shift 2
data=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$data" "$out"' EXIT
cd "$out"
for script in "$@"; do
    "$tolva" --headless --seed 7 --clock "2026-12-01 09:00" --assets "$assets" --data-dir "$data" --script "$script"
done
