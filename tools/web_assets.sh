#!/usr/bin/env bash
# Mirrors Resources/ into OUT for the page, each picture re-encoded with a palette (pngquant) where that
# keeps its quality at 70 or more and makes it smaller: a phone downloads about a third of the bytes for
# a picture that looks the same. Only files newer than their copy are redone. Usage: web_assets.sh OUT JOBS
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
jobs=$2
mkdir -p "$out"
# Copies that no longer have a source go.
(cd "$out" && find . -type f -print0) | while IFS= read -r -d '' f; do
    [ -e "Resources/$f" ] || rm -f "$out/$f"
done
find Resources -type f -printf '%P\0' | OUT=$out xargs -0 -r -n 1 -P "$jobs" sh -c '
    src=Resources/$1 dst=$OUT/$1
    [ "$dst" -nt "$src" ] && exit 0
    mkdir -p "$(dirname "$dst")"
    case "$1" in
    *.png) pngquant --quality 70-100 --speed 3 --strip --skip-if-larger --force --output "$dst" -- "$src" \
               2> /dev/null || cp "$src" "$dst" ;;
    *) cp "$src" "$dst" ;;
    esac
    touch "$dst"' sh
