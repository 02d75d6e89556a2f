#!/usr/bin/env bash
# Installs the build into a staging root and plays the installed program headless from outside the
# source tree: it finds its assets without --assets and saves under $XDG_DATA_HOME/tolva.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage/root" cmake --install "$build" --prefix /usr > "$stage/install.log"
root=$stage/root
for f in usr/games/tolva usr/share/games/tolva/Image/logo.png usr/share/applications/tolva.desktop \
    usr/share/icons/hicolor/256x256/apps/tolva.png; do
    [ -e "$root/$f" ] || { echo "FAIL: $f not installed"; exit 1; }
done
mkdir -p "$stage/away" "$stage/home"
printf 'frames 1\nstage 0\nexpect scene MainClearScene\nexpect dump /stage/index 0\n' > "$stage/away/play.script"
cd "$stage/away"
env -u SDL_VIDEODRIVER HOME="$stage/home" XDG_DATA_HOME="$stage/home/data" \
    "$root/usr/games/tolva" --headless --seed 7 --script play.script
[ -f "$stage/home/data/tolva/settings.db" ] || { echo "FAIL: no saves in \$XDG_DATA_HOME/tolva"; exit 1; }
# The installed assets are the ones it reads: without them it names their folder, not another.
rm "$root/usr/share/games/tolva/Image/logo.png"
if out=$("$root/usr/games/tolva" --headless --frames 1 2>&1) || ! grep -qF "no game assets in \"$root/usr/share/games/tolva\"" <<<"$out"; then
    echo "FAIL: the installed program did not look for its own assets: $out"
    exit 1
fi
echo "ok: installed, found its assets and saved in \$XDG_DATA_HOME/tolva"
