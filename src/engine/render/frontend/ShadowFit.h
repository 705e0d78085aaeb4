#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A bounding sphere in world space.
struct BoundingSphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

// Fits the sun's orthographic view: across, the part of the camera's view up to `distance` (a sphere
// around it, as that does not change as the camera turns) cut down to where the casters are; along the
// light, everything from the first caster to the last. The sides snap to whole shadow-map texels so that
// shadows do not crawl as the camera moves. False when there is nothing to cast.
bool FitLightView(const glm::vec3& lightDirection, const glm::mat4& cameraViewProjection, float distance,
                  float farPlane, const std::vector<BoundingSphere>& casters, int mapSize, glm::mat4& out);

}  // namespace engine
