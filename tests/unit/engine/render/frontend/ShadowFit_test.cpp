#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

#include "engine/render/frontend/ShadowFit.h"

namespace engine {
namespace {

glm::mat4 CameraAt(glm::vec3 eye, glm::vec3 target) {
    return glm::perspectiveLH_NO(glm::radians(32.0f), 0.5625f, 0.3f, 300.0f) *
           glm::lookAtLH(eye, target, glm::vec3(0, 1, 0));
}

bool Inside(const glm::mat4& m, glm::vec3 p) {
    const glm::vec4 c = m * glm::vec4(p, 1.0f);
    return std::abs(c.x) <= 1.0f && std::abs(c.y) <= 1.0f && std::abs(c.z) <= 1.0f;
}

TEST(ShadowFit, TheSunSeesEveryCasterInViewAndThrowsShadowsFromBeyondIt) {
    const glm::mat4 camera = CameraAt({0, 8, -30}, {0, 6, 0});
    // A tower in view and a tall chimney behind the camera's view but between it and the sun.
    const std::vector<BoundingSphere> casters{{{0, 2, 0}, 2.0f}, {{0, 14, 0}, 2.0f}, {{-3, 5, 40}, 1.0f}};
    glm::mat4 light;
    ASSERT_TRUE(FitLightView({0.3f, -0.8f, 0.5f}, camera, 70.0f, 299.7f, casters, 1024, light));
    for (const BoundingSphere& s : casters)
        EXPECT_TRUE(Inside(light, s.centre));
    // Along the light the volume holds everything, nearest caster first.
    const glm::vec4 top = light * glm::vec4(0, 16, 0, 1);
    const glm::vec4 bottom = light * glm::vec4(0, 0, 0, 1);
    EXPECT_LT(top.z, bottom.z);
}

TEST(ShadowFit, TheMapCoversOnlyWhereCastersAre) {
    const glm::mat4 camera = CameraAt({0, 8, -30}, {0, 6, 0});
    const std::vector<BoundingSphere> small{{{0, 0, 0}, 1.0f}};
    glm::mat4 light;
    ASSERT_TRUE(FitLightView({0, -1, 0.01f}, camera, 70.0f, 299.7f, small, 1024, light));
    // A caster 1 unit round fills a good share of the map, not a speck of a 70-unit view.
    const glm::vec4 a = light * glm::vec4(-1, 0, 0, 1);
    const glm::vec4 b = light * glm::vec4(1, 0, 0, 1);
    EXPECT_GT(std::abs(b.x - a.x), 0.5f);
}

TEST(ShadowFit, NothingToCastOrNoLightMeansNoShadowPass) {
    const glm::mat4 camera = CameraAt({0, 8, -30}, {0, 6, 0});
    glm::mat4 light;
    EXPECT_FALSE(FitLightView({0, -1, 0}, camera, 70.0f, 299.7f, {}, 1024, light));
    EXPECT_FALSE(FitLightView({0, 0, 0}, camera, 70.0f, 299.7f, {{{0, 0, 0}, 1.0f}}, 1024, light));
    // Casters far outside the view throw nothing into it.
    EXPECT_FALSE(FitLightView({0, -1, 0.01f}, camera, 70.0f, 299.7f, {{{500, 0, 0}, 1.0f}}, 1024, light));
}

}  // namespace
}  // namespace engine
