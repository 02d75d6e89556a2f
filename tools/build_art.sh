#!/bin/bash
# Regenerates every art output (Resources/ images, atlases, skeletons, layouts, particles and
# docs/gems.png) from the sources in art/. Run from anywhere; installs what it draws with (Debian's
# python3 with python3-cairo, ImageMagick, the wqy-microhei font) when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --art
PY=/usr/bin/python3
RES=Resources
export PYTHONPATH=tools:art
export PYTHONDONTWRITEBYTECODE=1

# start_ui renders its still images from the title skeleton, so it runs after title.
for script in logo notice firefly loading gems title start_ui; do
    echo "build_art: $script"
    "$PY" "art/$script.py" "$RES"
done
echo "build_art: dialogs" && "$PY" tools/make_dialogs.py "$RES"
echo "build_art: story" && "$PY" tools/make_story.py "$RES"
echo "build_art: effects" && "$PY" tools/make_effects.py "$RES"
echo "build_art: battle_ui" && "$PY" tools/make_battle_ui.py "$RES"
echo "build_art: prepare_ui" && "$PY" tools/make_prepare_ui.py "$RES"
echo "build_art: menu_ui" && "$PY" tools/make_menu_ui.py "$RES"
echo "build_art: fighters" && "$PY" tools/make_fighters.py "$RES"
echo "build_art: skill_cg" && "$PY" tools/make_skill_cg.py "$RES"
# the hero portrait is drawn from the hero's skeleton, so the hero screen comes after the fighters
echo "build_art: role_ui" && "$PY" tools/make_role_ui.py "$RES"
echo "build_art: shop_ui" && "$PY" tools/make_shop_ui.py "$RES"
# the hunter's bust is drawn from her skeleton too
echo "build_art: talk_ui" && "$PY" tools/make_talk_ui.py "$RES"
echo "build_art: stage_map" && "$PY" tools/make_stage_map.py "$RES"
echo "build_art: docs/gems.png"
"$PY" tools/contact_sheet.py "$RES" docs/gems.png
"$PY" tools/make_icons.py "$RES" docs/icons.png
"$PY" tools/check_art.py "$RES"
