#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/vec3.hpp>

#include "game/ui/hud/FlyRewardProxy.h"

namespace {

// The bubble's swing: five points from a raised start to the exact end, stepping evenly sideways and
// wiggling up and down around the raised start height, alternately above and below.
TEST(FlyRewardPath, StepsEvenlySidewaysAndWigglesAroundTheRaisedStart) {
    const glm::vec3 start{2.0f, 3.0f, 100.0f};
    const glm::vec3 end{-2.0f, -3.0f, 100.0f};
    for (int run = 0; run < 20; ++run) {
        const std::vector<glm::vec3> path = FlyRewardProxy::GetMovePath(start, end, 5);
        ASSERT_EQ(path.size(), 5u);
        EXPECT_FLOAT_EQ(path[0].x, 2.0f);
        EXPECT_FLOAT_EQ(path[0].y, 3.0f * 1.2f);
        EXPECT_FLOAT_EQ(path[0].z, 100.0f);
        for (int i = 1; i < 4; ++i) {
            EXPECT_NEAR(path[i].x, 2.0f - 0.8f * static_cast<float>(i), 1e-5f) << i;
            const float wiggle = path[i].y - 3.0f * 1.2f;
            if (i % 2 == 1) {
                EXPECT_GE(wiggle, 0.05f - 1e-5f) << i;
                EXPECT_LE(wiggle, 0.15f + 1e-5f) << i;
            } else {
                EXPECT_GE(wiggle, -0.15f - 1e-5f) << i;
                EXPECT_LE(wiggle, -0.05f + 1e-5f) << i;
            }
            EXPECT_EQ(path[i].z, 100.0f);
        }
        EXPECT_EQ(path.back(), end);
    }
    EXPECT_TRUE(FlyRewardProxy::GetMovePath(start, end, 0).empty());
    EXPECT_EQ(FlyRewardProxy::GetMovePath(start, end, 1), std::vector<glm::vec3>{end});
}

}  // namespace
