#!/usr/bin/env bash
# Plays the game in a real window on a virtual display and photographs it: the logo, the title with
# its notice, and the title after the notice is closed. Needs xvfb, xdotool and imagemagick.
#   tools/window_shots.sh OUTPUT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
mkdir -p "$out"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 720x1100x24 > /dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
trap 'kill $game $xvfb 2> /dev/null || true; rm -rf "$data"' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
./build/tolva --data-dir "$data" &
game=$!
sleep 1.5
window=$(xdotool search --name Tolva | head -1)
import -window "$window" "$out/logo.png"
sleep 3.5
import -window "$window" "$out/title_notice.png"
# The notice's close button sits 100 points in from the top-right corner of the design area.
read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
xdotool mousemove --window "$window" $((width * 440 / 540)) $((height * 100 / 960)) click 1
sleep 3
import -window "$window" "$out/title.png"
kill -TERM $game
wait $game || true
echo "wrote $out/logo.png $out/title_notice.png $out/title.png"
