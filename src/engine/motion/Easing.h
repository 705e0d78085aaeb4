#pragma once

namespace engine {

// Easing curves of tweens: progress 0..1 in, eased progress out. Every curve gives exactly 0 at 0 and 1 at 1;
// Back and Elastic leave 0..1 in between.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// Progress outside 0..1 is clamped first.
float EaseValue(Ease ease, float t);

}  // namespace engine
