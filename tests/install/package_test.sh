#!/usr/bin/env bash
# Builds the .deb from a build folder with CPack, checks its control data and contents, runs lintian
# (errors fail) when it is installed, and runs the game from the unpacked package.
# Skips (77) where Debian's packaging tools are missing.
#   package_test.sh BUILD-DIR
set -euo pipefail
build="$1"
for tool in dpkg-deb dpkg-shlibdeps cpack; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: no $tool"; exit 77; }
done
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$scratch/cpack.log")"
deb="$(ls "$scratch"/out/stackworks_*_amd64.deb 2>/dev/null | head -n 1)"
[[ -n "$deb" ]] || fail "no stackworks_<version>_amd64.deb in $(ls "$scratch/out")"

depends="$(dpkg-deb -f "$deb" Depends)"
for dep in fonts-dejavu-core fonts-lato fonts-noto-color-emoji libsdl2-2.0-0 libsqlite3-0; do
    grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
[[ "$(dpkg-deb -f "$deb" Section)" == games ]] || fail "not in the games section"
contents="$(dpkg-deb -c "$deb")"
for f in ./usr/games/stackworks ./usr/bin/stackworks ./usr/share/applications/io.github.stackworks.Stackworks.desktop \
         ./usr/share/icons/hicolor/48x48/apps/stackworks.png ./usr/share/man/man6/stackworks.6.gz \
         ./usr/share/doc/stackworks/changelog.gz ./usr/share/stackworks/Scene/Main.json; do
    grep -q " $f" <<<"$contents" || fail "the package lacks $f"
done

if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' || true
    lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors"
fi

dpkg-deb -x "$deb" "$scratch/unpacked"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_STATE_HOME="$scratch/state"
unset STACKWORKS_ASSET_DIR
out="$("$scratch/unpacked/usr/bin/stackworks" --headless --frames 30 2>&1)" || fail "the packaged game failed: $out"
grep -q "assets: $scratch/unpacked/usr/share/stackworks" <<<"$out" || fail "the packaged game missed its assets"
echo "built and checked $(basename "$deb")"
