#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
command -v clang-format >/dev/null || ./scripts/ensure-packages.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null)
((${#files[@]} == 0)) && exit 0
bad=0
for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
        echo "not formatted: $f"
        bad=1
    fi
done
((bad == 0)) || { echo "run: clang-format -i <files>" >&2; exit 1; }
