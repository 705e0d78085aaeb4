/*
 * Checks EaseValue, which maps progress from 0 to 1 onto an eased value. Rules common to the
 * curves run over one list of them, while a table of hand-computed points and a fine sweep pin
 * down individual shapes.
 */
#include "engine/motion/Easing.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Kept by hand: a curve missing from this list is not covered by the two tests that loop over it.
const std::vector<Ease> kAllEases = {
    Ease::Linear,      Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,
    Ease::OutCubic,    Ease::InOutCubic, Ease::InSine,     Ease::OutSine,      Ease::InOutSine,
    Ease::InBack,      Ease::OutBack,    Ease::InOutBack,  Ease::InBounce,     Ease::OutBounce,
    Ease::InOutBounce, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
};

TEST(Easing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        // The ends are compared without tolerance, so a finished motion lands on its target and
        // not a rounding error away from it.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // Just inside the ends the curves are continuous with them.
        EXPECT_NEAR(EaseValue(ease, 1e-4f), 0.0f, 0.01f);
        // A formula that misses its end and is merely patched at 1 would show as a jump here.
        EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-4f), 1.0f, 0.01f);
    }
}

TEST(Easing, ProgressOutsideTheRangeIsClamped) {
    for (Ease ease : kAllEases) {
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(Easing, CurvesHaveTheirShapeAtTheMiddleAndQuarter) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked examples: OutQuad at 0.5 is 1 - 0.5² = 0.75, InOutQuad at 0.25 is 2 · 0.25² = 0.125,
    // InOutCubic there is 4 · 0.25³ = 0.0625, and OutSine at 0.5 is sin(π/4). The in-out curves
    // are symmetric and pass through 0.5 in the middle.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},      {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, BackAndElasticOvershootWhileBounceStaysInRange) {
    // The bounce limits start at the opposite ends, so samples pull them towards the real range.
    float backMax = 0.0f, elasticMax = 0.0f, inBackMin = 0.0f, bounceMin = 1.0f, bounceMax = 0.0f;
    // Runs from 0.001 to 0.999, leaving out the two fixed ends.
    for (int i = 1; i < 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        backMax = std::max(backMax, EaseValue(Ease::OutBack, t));
        elasticMax = std::max(elasticMax, EaseValue(Ease::OutElastic, t));
        inBackMin = std::min(inBackMin, EaseValue(Ease::InBack, t));
        bounceMin = std::min(bounceMin, EaseValue(Ease::OutBounce, t));
        bounceMax = std::max(bounceMax, EaseValue(Ease::OutBounce, t));
    }
    EXPECT_NEAR(backMax, 1.1f, 0.01f);  // the classic 10 % overshoot
    EXPECT_GT(elasticMax, 1.0f);
    // InBack dips below zero before it rises.
    EXPECT_LT(inBackMin, -0.09f);
    EXPECT_GE(bounceMin, 0.0f);
    EXPECT_LE(bounceMax, 1.0f);
}

}  // namespace
}  // namespace engine
