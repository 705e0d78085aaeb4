#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR, checks what the desktop needs is there, and runs the installed
# game headless for a few frames on a fresh save: it must find the installed assets, not the source tree's.
#   install_test.sh BUILD-DIR
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in usr/bin/stackworks usr/share/stackworks/Scene/Main.json usr/share/stackworks/refdata/floor.txt \
         usr/share/applications/io.github.stackworks.Stackworks.desktop \
         usr/share/metainfo/io.github.stackworks.Stackworks.metainfo.xml \
         usr/share/man/man6/stackworks.6.gz usr/share/doc/stackworks/copyright \
         usr/share/icons/hicolor/scalable/apps/stackworks.svg; do
    [[ -e "$root/$f" ]] || fail "$f is not installed"
done
for size in 16 24 32 48 64 128 256 512; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/stackworks.png"
    [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
    # The PNG header's width and height must be the folder's size.
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ "$width" == "$size" && "$height" == "$size" ]] || fail "the ${size}x${size} icon is ${width}x${height}"
done
grep -q '^Categories=Game;' "$root/usr/share/applications/io.github.stackworks.Stackworks.desktop" ||
    fail "the desktop entry is not in the Game category"

export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_STATE_HOME="$scratch/state"
unset STACKWORKS_ASSET_DIR
"$root/usr/bin/stackworks" --version | grep -Eq '^stackworks [0-9]+\.[0-9]+\.[0-9]+' || fail "--version"
out="$("$root/usr/bin/stackworks" --headless --frames 60 2>&1)" || fail "the installed game failed: $out"
grep -q "assets: $root/usr/share/stackworks" <<<"$out" || fail "the installed game did not use its assets: $out"
[[ -s "$XDG_DATA_HOME/stackworks/save.db" ]] || fail "no save in $XDG_DATA_HOME/stackworks"
[[ -s "$XDG_STATE_HOME/stackworks/stackworks.log" ]] || fail "no log file in $XDG_STATE_HOME/stackworks"
echo "installed into $root and ran"
