#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Tolva need, when any is missing;
# with --art, also what regenerating the art needs; with --window, what playing the window by script needs.
set -euo pipefail

# xfonts-base: the system message box that tells a player the game could not save at its end draws with
# the X server's own fonts, which a bare virtual display lacks.
PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libjpeg62-turbo-dev
    libsqlite3-dev nlohmann-json3-dev libtinyxml2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    fonts-wqy-microhei xvfb xauth xdg-utils xfonts-base
    openjdk-17-jdk-headless
)
# The art generators (tools/build_art.sh) also draw with cairo, convert with ImageMagick and make the
# sounds with sox and lame.
if [ "${1:-}" = "--art" ]; then
    PACKAGES+=(python3-cairo imagemagick sox lame)
fi
# tools/window_play.sh clicks with xdotool and photographs the window with ImageMagick's import.
if [ "${1:-}" = "--window" ]; then
    PACKAGES+=(xdotool imagemagick python3)
fi

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
# apt's pages of progress go to a log, shown only when the install fails.
log=$(mktemp -t tolva-install.XXXXXX)
echo "installing ${#missing[@]} Debian packages: ${missing[*]}"
if ! { $SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; } > "$log" 2>&1; then
    cat "$log" >&2
    echo "tools/install-deps.sh: installing failed (the log above is kept in $log)" >&2
    exit 1
fi
rm -f "$log"
