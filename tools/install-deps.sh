#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Tolva need, when any is missing;
# with --art, also what regenerating the art needs.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libsqlite3-dev nlohmann-json3-dev libtinyxml2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    fonts-wqy-microhei xvfb xauth xdg-utils
)
# The art generators (tools/build_art.sh) also draw with cairo and convert with ImageMagick.
if [ "${1:-}" = "--art" ]; then
    PACKAGES+=(python3-cairo imagemagick)
fi

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
