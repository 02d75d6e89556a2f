#!/usr/bin/env bash
# Photographs the fight: docs/battle.png (a battle on a stage with moves and goals, the hero swinging a
# moment after a swap made a line), docs/skill.png (a skill's cut-in sweeping over the board),
# docs/pause.png (the pause panel over a battle), docs/redeal.png (the banner of a board dealt again) and
# docs/star_line.png (the score and the two star thresholds under the HUD plates).
#   tools/battle_shots.sh [BUILD_DIR]       (default build/; configured and built when needed)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/shots.sh 'BattleShotsTest.*' docs "$@"
