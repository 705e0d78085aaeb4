#!/usr/bin/env bash
# Builds the C libraries the web build links from Debian's own source packages, at the versions the desktop
# build links (read off the installed -dev packages), with Debian's emscripten. Header-only libraries are
# taken from the installed -dev packages. Usage: web-deps.sh DIR; DIR/prefix receives headers and libraries.
# Each library is built once (a stamp file per library and version).
set -euo pipefail
dir="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$dir/prefix"
jobs="${WEB_JOBS:-6}"
export NODE_PATH=/usr/share/nodejs
mkdir -p "$dir/src" "$prefix/include" "$prefix/lib"

# The source version of the Debian package behind an installed binary package.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }

# apt with a configuration of its own under DIR: deb-src lines for the release this machine runs.
apt_dir="$dir/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
fetch_source() {  # PACKAGE=VERSION -> prints the unpacked folder
    local spec="$1" name="${1%%=*}" version="${1#*=}"
    local upstream="${version#*:}"
    upstream="${upstream%-*}"
    local folder="$dir/src/$name-$upstream"
    if [[ ! -d "$folder" ]]; then
        if [[ ! -f "$apt_dir/updated" ]]; then
            mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
            # shellcheck disable=SC1091
            codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
            {
                echo "deb-src http://deb.debian.org/debian $codename main"
                echo "deb-src http://deb.debian.org/debian $codename-updates main"
                echo "deb-src http://deb.debian.org/debian-security $codename-security main"
            } >"$apt_dir/sources.list"
            apt-get "${apt_opts[@]}" update -qq
            touch "$apt_dir/updated"
        fi
        if ! (cd "$dir/src" && apt-get "${apt_opts[@]}" source --download-only -qq "$spec" >/dev/null 2>&1); then
            # The archive keeps only the newest Debian revision: the same upstream version with Debian's
            # later (security) patches is the closest there is.
            local newest
            newest="$(apt-cache "${apt_opts[@]}" showsrc "$name" | sed -n 's/^Version: //p' |
                grep -F "$upstream-" | sort -V | tail -n 1)"
            [[ -n "$newest" ]] || { echo "web-deps: no source of $name $upstream in Debian's archive" >&2; exit 1; }
            echo "web-deps: $spec is no longer in the archive; building $name $newest" >&2
            (cd "$dir/src" && apt-get "${apt_opts[@]}" source --download-only -qq "$name=$newest" >/dev/null)
        fi
        (cd "$dir/src" && dpkg-source --no-check -x "$(ls -t "${name}_"*.dsc | head -n 1)" "$folder" >/dev/null)
    fi
    echo "$folder"
}

stamp() { echo "$dir/built-$1"; }

# SQLite: the amalgamation made from Debian's source tree, compiled for one thread.
spec="$(source_of libsqlite3-dev)"
if [[ ! -f "$(stamp "$spec")" ]]; then
    src="$(fetch_source "$spec")" || exit 1
    mkdir -p "$dir/build/sqlite" && cd "$dir/build/sqlite"
    "$src/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
        -c sqlite3.c -o sqlite3.o
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$prefix/include/"
    touch "$(stamp "$spec")"
fi

# Bullet: collision, dynamics and its maths, as the desktop's package builds them (single precision).
spec="$(source_of libbullet-dev)"
if [[ ! -f "$(stamp "$spec")" ]]; then
    src="$(fetch_source "$spec")" || exit 1
    emcmake cmake -S "$src" -B "$dir/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF \
        -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
        -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >/dev/null
    cmake --build "$dir/build/bullet" -j "$jobs" --target install >/dev/null
    touch "$(stamp "$spec")"
fi

# zlib and libpng: the colour emoji font's glyphs are PNG pictures.
spec="$(source_of zlib1g-dev)"
if [[ ! -f "$(stamp "$spec")" ]]; then
    src="$(fetch_source "$spec")" || exit 1
    # Debian's source leaves out files its CMake script names; the library is its C files.
    mkdir -p "$dir/build/zlib"
    # As its configure script would on any Unix.
    sed 's|^#ifdef HAVE_UNISTD_H .*|#if 1|' "$src/zconf.h.in" >"$dir/build/zlib/zconf.h"
    for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
        trees uncompr zutil; do
        # Its own folder's zconf.h comes first for its files; the define makes that one say the same.
        emcc -O2 -DHAVE_UNISTD_H -I"$dir/build/zlib" -c "$src/$file.c" -o "$dir/build/zlib/$file.o"
    done
    emar rcs "$prefix/lib/libz.a" "$dir/build/zlib/"*.o
    cp "$src/zlib.h" "$dir/build/zlib/zconf.h" "$prefix/include/"
    touch "$(stamp "$spec")"
fi
spec="$(source_of libpng-dev)"
if [[ ! -f "$(stamp "$spec")" ]]; then
    src="$(fetch_source "$spec")" || exit 1
    emcmake cmake -S "$src" -B "$dir/build/libpng" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        >/dev/null
    cmake --build "$dir/build/libpng" -j "$jobs" --target install >/dev/null
    touch "$(stamp "$spec")"
fi

# FreeType (what SDL2_ttf draws with), with PNG for the emoji.
spec="$(source_of libfreetype-dev)"
if [[ ! -f "$(stamp "png-$spec")" ]]; then
    src="$(fetch_source "$spec")" || exit 1
    emcmake cmake -S "$src" -B "$dir/build/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=OFF -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=OFF -DFT_REQUIRE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
        -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" >/dev/null
    cmake --build "$dir/build/freetype" -j "$jobs" --target install >/dev/null
    touch "$(stamp "png-$spec")"
fi

# SDL2's core, for SDL2_ttf's surfaces only: the web build's window, input and sound are its own.
spec="$(source_of libsdl2-dev)"
if [[ ! -f "$(stamp "$spec")" ]]; then
    src="$(fetch_source "$spec")" || exit 1
    emcmake cmake -S "$src" -B "$dir/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=OFF \
        -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
    cmake --build "$dir/build/sdl2" -j "$jobs" --target install >/dev/null
    touch "$(stamp "$spec")"
fi

# HarfBuzz, which shapes SDL2_ttf's text as on the desktop (an emoji with its presentation selector is one
# picture): its single-file build, on FreeType.
spec="$(source_of libharfbuzz-dev)"
if [[ ! -f "$(stamp "$spec")" ]]; then
    src="$(fetch_source "$spec")" || exit 1
    mkdir -p "$dir/build/harfbuzz" "$prefix/include/harfbuzz"
    em++ -O2 -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -I"$prefix/include/freetype2" \
        -c "$src/src/harfbuzz.cc" -o "$dir/build/harfbuzz/harfbuzz.o"
    emar rcs "$prefix/lib/libharfbuzz.a" "$dir/build/harfbuzz/harfbuzz.o"
    cp "$src"/src/hb*.h "$prefix/include/harfbuzz/"
    touch "$(stamp "$spec")"
fi

# SDL2_ttf: one source file.
spec="$(source_of libsdl2-ttf-dev)"
if [[ ! -f "$(stamp "harfbuzz-$spec")" ]]; then
    src="$(fetch_source "$spec")" || exit 1
    mkdir -p "$dir/build/sdl2_ttf"
    emcc -O2 -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -I"$prefix/include/harfbuzz" \
        -DTTF_USE_HARFBUZZ=1 -c "$src/SDL_ttf.c" -o "$dir/build/sdl2_ttf/SDL_ttf.o"
    emar rcs "$prefix/lib/libSDL2_ttf.a" "$dir/build/sdl2_ttf/SDL_ttf.o"
    cp "$src/SDL_ttf.h" "$prefix/include/SDL2/"
    touch "$(stamp "harfbuzz-$spec")"
fi

# Header-only libraries, from the installed -dev packages (their headers are the same on every target).
for header in fmt spdlog nlohmann glm stb; do
    [[ -e "$prefix/include/$header" ]] || ln -s "/usr/include/$header" "$prefix/include/$header"
done
