/*
 * Maps tween progress to eased progress with closed-form curves and no stored state. EaseValue
 * settles everything at or outside the ends of 0..1 itself and passes only the inside to Curve,
 * which picks the formula; the three bounce curves share OutBounce.
 */
#include "engine/motion/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1. Since n equals d * d, the first reaches 1 at t = 1 / d;
// there the second has t = -0.5 / d and gives 0.25 + 0.75 = 1 as well. Changing one constant alone
// opens a jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        // Both halves give 0.5 at t = 0.5: u = 1 leaves (c + 1 - c) / 2, and v = -1 leaves (-1 +
        // 2) / 2.
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            const float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((c + 1.0f) * u - c) / 2.0f;
            const float v = u - 2.0f;
            return (v * v * ((c + 1.0f) * v + c) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        // Each half is a full bounce squeezed into half the time and height: t = 0.25 takes
        // OutBounce(0.5) = 0.765625 and returns about 0.117.
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        case Ease::InOutElastic: {
            const float s = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
            if (t < 0.5f) return -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f;
            return std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
        }
    }
    // Reached only by a value that matches no enumerator, which then eases linearly.
    return t;
}

}  // namespace

// NaN fails the first comparison and so yields 0.
float EaseValue(Ease ease, float t) {
    // Exact end points, so a finished tween lands on its end value bit for bit.
    if (!(t > 0.0f)) return 0.0f;
    // Some formulas miss 1 here: OutElastic would give about 1.0005.
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

}  // namespace engine
