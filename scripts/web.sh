#!/usr/bin/env bash
# Builds the game for browsers (WebAssembly and WebGL 2, with Debian's emscripten) into build/web/: our
# index.html, stackworks.js, stackworks.wasm and stackworks.data (the assets and the text font). That folder
# is the whole site: serve it from any static web host. The libraries are built once from Debian's source
# packages into build/web-deps/ (scripts/web-deps.sh); the build tree is build/web-build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/ensure-packages.sh"
"$root/scripts/ensure-packages.sh" "$root/scripts/web-packages.txt"
# Debian's emcc finds its node modules there.
export NODE_PATH=/usr/share/nodejs
jobs="${WEB_JOBS:-6}"
"$root/scripts/web-deps.sh" "$root/build/web-deps"
tree="$root/build/web-build"
site="$root/build/web"
if [[ ! -f "$tree/build.ninja" ]]; then
    emcmake cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DSTACKWORKS_WEB_DEPS="$root/build/web-deps/prefix" -DSTACKWORKS_WEB_SITE="$site" >/dev/null
fi
cmake --build "$tree" -j "$jobs" --target stackworks
echo "web: the page is in build/web/ ($(du -sh "$site" | cut -f1)); ./run web serves it"
