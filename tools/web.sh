#!/usr/bin/env bash
# Builds the game for the browser into build-web/page/ (index.html, index.js, index.wasm, index.data).
# Installs what it needs from Debian (the compiler, the browser used by the test, the font tools), builds
# the libraries from Debian's source packages once into a cache outside the repo
# (${TOLVA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tolva-web}), then the game.
# With --test, also runs the browser test (tests/web/) against the page.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${TOLVA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tolva-web}
jobs=${TOLVA_WEB_JOBS:-4}
mkdir -p "$cache"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
# tcl makes SQLite's single source file; fonttools cuts the font; pngquant shrinks the pictures;
# chromium and npm run the test.
PACKAGES=(emscripten node-acorn dpkg-dev tcl fonttools fonts-wqy-microhei cmake ninja-build pkg-config
          chromium sqlite3 pngquant)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A machine may already have node with its npm from elsewhere; Debian's come only when there is none.
command -v npm > /dev/null || missing+=(nodejs npm)
# The libraries are built from source packages, which apt fetches from the deb-src twin of the archive.
sources=/etc/apt/sources.list.d/tolva-web-src.sources
need_sources=0
if ! grep -rqs "^Types:.*deb-src\|^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    need_sources=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_sources -eq 1 ]; then
    log=$cache/install.log
    if [ $need_sources -eq 1 ]; then
        echo "web: adding the Debian source archive ($sources)"
        $SUDO tee "$sources" > /dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    fi
    echo "web: installing ${#missing[@]} Debian packages: ${missing[*]}"
    if ! { $SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends \
            "${missing[@]}"; } > "$log" 2>&1; then
        cat "$log" >&2
        echo "tools/web.sh: installing failed (log: $log)" >&2
        exit 1
    fi
fi

# Debian's emscripten runs its JavaScript parts with the system's node modules.
export NODE_PATH=/usr/share/nodejs
bash tools/web_libs.sh "$cache" "$jobs"

prefix=$cache/prefix
font=$cache/cjk.ttf
system_font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
if [ ! -f "$font" ] || [ "$font" -ot "$system_font" ] ||
   [ -n "$(find Resources Classes layers effects platform -newer "$font" -type f -print -quit)" ]; then
    /usr/bin/python3 tools/web_font.py "$system_font" "$font" "$root" 2> "$cache/font.log" || {
        cat "$cache/font.log" >&2
        exit 1
    }
fi

bash tools/web_assets.sh "$cache/assets" "$jobs"

# pkg-config and CMake see only the browser's libraries, never the desktop's.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
export PKG_CONFIG_PATH=
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DTOLVA_TESTS=OFF -DTOLVA_BENCH=OFF \
    "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix" "-DTOLVA_WEB_FONT=$font" "-DTOLVA_WEB_ASSETS=$cache/assets" \
    "-DCMAKE_CXX_FLAGS=-fexceptions" > "$cache/configure.log" 2>&1 || {
    cat "$cache/configure.log" >&2
    exit 1
}
cmake --build build-web -j "$jobs"
# The font's terms travel with it (Apache-2.0, or GPL-3+ with the font exception; cutting is allowed).
cp /usr/share/doc/fonts-wqy-microhei/copyright build-web/page/font-copyright.txt
echo "web: the page is build-web/page/index.html"

if [ "${1:-}" = "--test" ]; then
    bash tests/web/run.sh build-web/page
fi
