#!/usr/bin/env bash
# Builds the libraries of the web build once, for the browser, from Debian's own source packages, into
# PREFIX (a folder outside the repo): SDL2, SDL2_image (its built-in PNG decoder), SDL2_ttf over
# freetype, SDL2_mixer (its built-in MP3 decoder), SQLite, tinyxml2 and the JSON headers. Each library
# leaves a stamp, so a second run builds nothing. Usage: web_libs.sh CACHE_DIR JOBS
set -euo pipefail
cache=$1
jobs=$2
src=$cache/src
prefix=$cache/prefix
mkdir -p "$src" "$prefix" "$cache/stamps"

# The Debian source packages the libraries come from, and their unpacked folders.
SOURCES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 tinyxml2 nlohmann-json3)

unpacked() { # the folder apt-get source made for package $1
    find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1
}

fetch() {
    local missing=()
    for p in "${SOURCES[@]}"; do
        [ -n "$(unpacked "$p")" ] || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "web: fetching Debian sources: ${missing[*]}"
    (cd "$src" && apt-get source -qq "${missing[@]}" > "$cache/fetch.log" 2>&1) || {
        cat "$cache/fetch.log" >&2
        exit 1
    }
}

# Libraries, like the game, are optimised for size: the download is what a phone waits for.
export CFLAGS="-Os" CXXFLAGS="-Os"
CMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF
              "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix")

cmake_lib() { # name source-package cmake-options...
    local name=$1 pkg=$2
    shift 2
    [ -f "$cache/stamps/$name" ] && return 0
    local dir
    dir=$(unpacked "$pkg")
    echo "web: building $name from $(basename "$dir")"
    local build=$cache/build/$name log=$cache/build/$name.log
    rm -rf "$build"
    mkdir -p "$build"
    if ! { emcmake cmake -S "$dir" -B "$build" "${CMAKE_COMMON[@]}" "$@" &&
           cmake --build "$build" -j "$jobs" && cmake --install "$build"; } > "$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "web: building $name failed (log: $log)" >&2
        exit 1
    fi
    touch "$cache/stamps/$name"
}

# SQLite's source tree makes its single-file form with tclsh; that file is then compiled for the browser
# without threads or extension loading, neither of which a page has. Exclusive locking by default: the
# page is the file's only user, and the write-ahead log then keeps its index in memory instead of the
# shared memory a browser cannot map.
sqlite_lib() {
    [ -f "$cache/stamps/sqlite3" ] && return 0
    local dir build=$cache/build/sqlite3 log=$cache/build/sqlite3.log
    dir=$(unpacked sqlite3)
    echo "web: building sqlite3 from $(basename "$dir")"
    rm -rf "$build"
    mkdir -p "$build"
    if ! { (cd "$build" && CFLAGS= "$dir/configure" --disable-tcl > /dev/null && make sqlite3.c) &&
           emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED \
                -c "$build/sqlite3.c" -o "$build/sqlite3.o" &&
           emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o" &&
           install -m 644 "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"; } > "$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "web: building sqlite3 failed (log: $log)" >&2
        exit 1
    fi
    touch "$cache/stamps/sqlite3"
}

fetch
mkdir -p "$prefix/lib" "$prefix/include"
cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Pictures and sounds: the libraries' own small decoders (PNG and JPEG, MP3) rather than the browser's, so the
# engine loads them by the same calls as on the desktop and nothing else needs a decoder library.
cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF
cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
sqlite_lib
cmake_lib tinyxml2 tinyxml2 -Dtinyxml2_BUILD_TESTING=OFF
cmake_lib nlohmann_json nlohmann-json3 -DJSON_BuildTests=OFF

# The SDL add-ons install CMake files only; the game finds its libraries with pkg-config.
pc() { # name version libs requires
    cat > "$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 for the browser
Version: $2
Requires: sdl2 $4
Libs: -L\${prefix}/lib $3
Cflags: -I\${prefix}/include/SDL2
PC
}
pc SDL2_image 2.6.3 -lSDL2_image ""
pc SDL2_ttf 2.20.1 -lSDL2_ttf freetype2
pc SDL2_mixer 2.6.2 -lSDL2_mixer ""
