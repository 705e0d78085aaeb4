#!/usr/bin/env bash
# The layer check on small scratch trees: an include up a layer fails naming file and line, includes down a
# layer or across pass, only the executable may use the window backend, and the renderer never includes the
# interface widgets.
set -uo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-layers.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect CASE WANTED_STATUS WANTED_TEXT FILE=LINES...
expect() {
    local name="$1" wanted="$2" text="$3"
    shift 3
    rm -rf "$scratch/src"
    for entry in "$@"; do
        local file="${entry%%=*}"
        mkdir -p "$scratch/src/$(dirname "$file")"
        printf '%b' "${entry#*=}" >"$scratch/src/$file"
    done
    local out status
    out="$("$check" "$scratch" 2>&1)"
    status=$?
    if [[ "$status" != "$wanted" || "$out" != *"$text"* ]]; then
        echo "FAILED: $name (status $status, wanted $wanted; output: $out)"
        failures=$((failures + 1))
    fi
}

expect "an include up a layer names its file and line" 1 \
    'src/game/model/FloorInfo.cpp:2: game/model includes "game/ui/core/WindowMgr.h"' \
    'game/model/FloorInfo.cpp=#include <vector>\n#include "game/ui/core/WindowMgr.h"\n'
expect "the engine may not include the game" 1 'src/engine/core/Log.cpp:1:' \
    'engine/core/Log.cpp=#include "game/foundation/Send.h"\n'
expect "includes down a layer and across pass" 0 'every include' \
    'game/ui/MainWindow.cpp=#include "game/model/FloorInfo.h"\n#include "game/ui/core/BaseWindow.h"\n#include "engine/core/Log.h"\n' \
    'app/main.cpp=#include "game/boot/Launch.h"\n'
expect "ads may not include the design tables above them" 1 \
    'src/game/ads/AdManager.cpp:1: game/ads includes "game/refdata/RefShop.h" from game/refdata' \
    'game/ads/AdManager.cpp=#include "game/refdata/RefShop.h"\n'
expect "the model may use ads, the scene the player actions" 0 'every include' \
    'game/model/ShopItemInfo.cpp=#include "game/ads/AdManager.h"\n' \
    'game/scene/FloorUI.cpp=#include "game/actions/FloorActions.h"\n'
expect "the player actions may not include the scene" 1 \
    'src/game/actions/FloorActions.cpp:1: game/actions includes "game/scene/FloorUI.h" from game/scene' \
    'game/actions/FloorActions.cpp=#include "game/scene/FloorUI.h"\n'
expect "the game may not use the window backend" 1 'src/game/boot/Launch.cpp:1:' \
    'game/boot/Launch.cpp=#include "engine/platform/SdlWindow.h"\n'
expect "the executable may use the window backend" 0 'every include' \
    'app/WindowedRun.cpp=#include "engine/render/gl/GlRenderer.h"\n' \
    'engine/render/gl/GlRenderer.cpp=#include "engine/render/UiDraw.h"\n'
expect "the OpenGL renderer may not include the interface widgets" 1 \
    'src/engine/render/gl/InterfaceDrawer.cpp:3: engine/render includes "engine/ui/Text.h" from engine/ui' \
    'engine/render/gl/InterfaceDrawer.cpp=#include "engine/render/gl/InterfaceDrawer.h"\n\n#include "engine/ui/Text.h"\n'
expect "nor may the render interfaces beside it" 1 'src/engine/render/IRenderer.h:2: engine/render includes "engine/ui/Canvas.h"' \
    'engine/render/IRenderer.h=#pragma once\n#include "engine/ui/Canvas.h"\n'
expect "the interface widgets may include the render records" 0 'every include' \
    'engine/ui/UiDrawList.h=#include "engine/render/UiDraw.h"\n' \
    'engine/loop/FrameLoop.cpp=#include "engine/ui/UiDrawList.h"\n#include "engine/render/IRenderer.h"\n'
expect "an include of no layer is reported" 1 'src/game/model/A.cpp:1: includes "game/Missing.h", which is in no layer' \
    'game/model/A.cpp=#include "game/Missing.h"\n'
expect "a relative include that climbs out of its folder is refused" 1 \
    'src/game/model/A.cpp:1: includes "../scene/SceneMgr.h", which climbs out of its folder' \
    'game/model/A.cpp=#include "../scene/SceneMgr.h"\n'
expect "an include of a header in its own folder passes" 0 'every include' \
    'game/model/A.cpp=#include "A.h"\n'

((failures == 0)) && echo "check-layers: every case passed"
exit $((failures == 0 ? 0 : 1))
