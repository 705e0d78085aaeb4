#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "game/foundation/Singleton.h"

namespace engine {
class Image;
}

// Small shared helpers of the views: random ranges, timer text, colour parsing, interpolation and
// point rotation.
class ToolMgr : public Singleton<ToolMgr> {
public:
    ToolMgr() = default;

    // Uniform from min to max, both included, from the game-rule random source.
    int RangeWithMax(int min, int max) const;
    // "mm:ss" (minutes keep growing past 99); "--:--" for exactly 0 unless containZero. A negative time
    // shows as "00:00".
    std::string GetTimeDesc(float _second, bool containZero) const;
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (any case); transparent black, logged,
    // otherwise.
    engine::Color HexToColor(std::string_view hex) const;
    // a at t <= 0, b at t >= 1, else a + (b - a) * t truncated toward zero.
    int Lerp(int a, int b, float t) const;
    // pos1 rotated about centerPos by `angle` degrees in the xz plane (yAxis) or the xy plane;
    // the coordinate off the plane comes from centerPos.
    glm::vec3 GetRotPos(glm::vec3 pos1, glm::vec3 centerPos, float angle, bool yAxis) const;

    // Sets the image's sprite to "Atlas/<atlasName>/<spriteName>"; a missing sprite is logged ("setsprite is
    // null" + atlas/sprite) and clears the image. With setNative the image takes the sprite's own size.
    // Nothing without an image.
    static void SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName,
                          bool setNative = false);

    // A routine that waits delayTime seconds of game time, then calls callBack if it is set.
    static engine::Routine CoDelayCallBack(std::function<void()> callBack, float delayTime);
    // Starts CoDelayCallBack on the game's routine runner.
    void DelayCallBack(std::function<void()> callBack, float delayTime) const;
};
