#!/usr/bin/env bash
# Builds the Debian package: a release build, then CPack, then lintian when it is installed.
#   scripts/package.sh [OUTPUT-FOLDER]     (default: the current folder)
# Leaves stackworks_<version>_amd64.deb there; install it with `sudo apt install ./stackworks_*.deb`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath "${1:-.}")"
"$root/scripts/ensure-packages.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build build/release --target stackworks
# dpkg-shlibdeps reads the package's libraries from the build host.
(cd build/release && cpack -G DEB -B "$root/build/release/package" >/dev/null)
deb="$(ls -t build/release/package/stackworks_*.deb | head -n 1)"
mkdir -p "$out"
cp "$deb" "$out/"
deb="$out/$(basename "$deb")"
if command -v lintian >/dev/null 2>&1; then
    # Errors fail the build; warnings are shown.
    lintian --fail-on error "$deb"
fi
echo "$deb"
