#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer above its own, naming the file and the line.
# The layers, lowest first; each may include only its own and the ones before it:
#   engine < foundation < ads < refdata < model < actions < scene < ui < boot < app
# The engine's window backend (render/gl, platform: SDL and GL) stands beside the game: it may include the
# engine, and only the executable (app) may include it, so that everything else runs without a window.
# The build enforces the same: each library's include root holds only its own layer's headers
# (cmake/LayerIncludeRoot.cmake), so such an include is also not found when compiling. This check names the
# rule, runs before anything is built, and also refuses a relative include that climbs out of its folder.
# Within the engine, the renderer (render, render/gl) never includes the interface widgets (ui): the widgets
# hand it plain records (engine/render/UiDraw.h), so the dependency points from ui to render only.
# Tests, benchmarks, fuzz targets and tools may include anything, so only src/ is read.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT: the folder holding src/; default: this repository)
set -euo pipefail
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}"

# Prints the rank of a path written from src/ ("engine/core/Log.h", "game/model/FloorInfo.cpp"), or -1 when it
# belongs to no layer.
layer_awk='
function rank(path) {
    if (path ~ /^engine\/(render\/gl|platform)\//) return 1
    if (path ~ /^engine\//) return 0
    if (path ~ /^game\/foundation\//) return 2
    if (path ~ /^game\/ads\//) return 3
    if (path ~ /^game\/refdata\//) return 4
    if (path ~ /^game\/model\//) return 5
    if (path ~ /^game\/actions\//) return 6
    if (path ~ /^game\/scene\//) return 7
    if (path ~ /^game\/ui\//) return 8
    if (path ~ /^game\/boot\//) return 9
    if (path ~ /^app\//) return 10
    return -1
}
BEGIN {
    split("engine,engine window backend,game/foundation,game/ads,game/refdata,game/model,game/actions,game/scene,game/ui,game/boot,app", names, ",")
}
FNR == 1 {
    own = FILENAME
    sub(/^src\//, "", own)
    mine = rank(own)
    renderer = own ~ /^engine\/render\//
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*$/, "", target)
    # A quoted include is looked for first in the folder of the file that includes it, which no include
    # root can hide, so a path that climbs from there ("../scene/X.h") is refused outright.
    if (target ~ /(^|\/)\.\.(\/|$)/) {
        printf "%s:%d: includes \"%s\", which climbs out of its folder; write it from src/\n", FILENAME, FNR, target
        bad = 1
        next
    }
    theirs = rank(target)
    if (renderer && target ~ /^engine\/ui\//) {
        printf "%s:%d: engine/render includes \"%s\" from engine/ui, which it may not use (it draws the records of engine/render/UiDraw.h)\n", FILENAME, FNR, target
        bad = 1
        next
    }
    if (theirs < 0) {
        if (target ~ /^(engine|game|app)\//) {
            printf "%s:%d: includes \"%s\", which is in no layer\n", FILENAME, FNR, target
            bad = 1
        }
        next
    }
    if (mine < 0) next
    if (theirs == 1 ? (mine != 1 && mine != 10) : (mine == 1 ? theirs > 1 : theirs > mine)) {
        printf "%s:%d: %s includes \"%s\" from %s, which it may not use\n", FILENAME, FNR, names[mine + 1], target, names[theirs + 1]
        bad = 1
    }
}
END { exit bad }
'

mapfile -t files < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
((${#files[@]} == 0)) && exit 0
if ! awk "$layer_awk" "${files[@]}"; then
    echo "layers: an include points up a layer (engine < foundation < ads < refdata < model < actions < scene < ui < boot < app; engine/render below engine/ui)" >&2
    exit 1
fi
echo "layers: every include under src/ points down or across"
