#!/usr/bin/env bash
# Photographs the battle board into docs/board/ (dealt boards, a cascade, every special gem standing
# and going off, markers, popups).
#   tools/board_shots.sh [BUILD_DIR]        (default build/; configured and built when needed)
set -euo pipefail
cd "$(dirname "$0")/.."
rm -f docs/board/*.png
bash tools/shots.sh 'BoardShotsTest.*' docs/board "$@"
