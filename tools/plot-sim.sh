#!/usr/bin/env bash
# Draws a balance simulator run: tools/plot-sim.sh SERIES.csv MARKS.json OUT.png [TITLE]
# Installs python3-matplotlib first when it is missing (the only time the project needs it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/ensure-packages.sh" "$root/scripts/plot-packages.txt" >&2
# Debian's own interpreter, the one its python3-matplotlib is for (a python3 earlier on PATH may not see it).
python=/usr/bin/python3
[[ -x "$python" ]] || python=python3
exec "$python" "$root/tools/plot_sim.py" "$@"
