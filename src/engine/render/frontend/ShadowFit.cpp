/*
 * Builds the matrix a directional light's shadow map is drawn with. The stretch of the camera's
 * view that gets shadows is unprojected to eight corners and wrapped in a sphere, the casters are
 * bounded along the light's axes, and the overlap becomes a square orthographic box. On false,
 * `out` is left as it was.
 */
#include "engine/render/frontend/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {

bool FitLightView(const glm::vec3& lightDirection, const glm::mat4& cameraViewProjection, float distance,
                  float farPlane, const std::vector<BoundingSphere>& casters, int mapSize, glm::mat4& out) {
    if (casters.empty() || glm::dot(lightDirection, lightDirection) <= 0.0f) return false;
    const glm::vec3 dir = glm::normalize(lightDirection);
    // A light within about 8 degrees of vertical takes Z as up, since lookAt degenerates when up
    // is parallel to the direction.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);

    // The camera's view from its near plane out to `distance`, as a sphere in light space.
    const glm::mat4 inverse = glm::inverse(cameraViewProjection);
    // The fraction of each near-to-far edge to keep: distance 50 with a far plane of 200 gives
    // 0.25.
    const float share = std::clamp(distance / std::max(farPlane, 1e-3f), 0.0f, 1.0f);
    glm::vec3 corners[8];
    int n = 0;
    for (int z = 0; z < 2; ++z) {
        for (int y = -1; y <= 1; y += 2) {
            for (int x = -1; x <= 1; x += 2) {
                glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
                glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
                const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
                const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
                // Depth along the view is not linear in NDC; the world-space segment is.
                corners[n++] = z == 0 ? a : a + (b - a) * share;
            }
        }
    }
    glm::vec3 centre{0.0f};
    for (const glm::vec3& c : corners)
        centre += c / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners)
        radius = std::max(radius, glm::length(c - centre));
    const glm::vec3 viewCentre = glm::vec3(view * glm::vec4(centre, 1.0f));

    glm::vec3 lo{std::numeric_limits<float>::max()};
    glm::vec3 hi{std::numeric_limits<float>::lowest()};
    for (const BoundingSphere& s : casters) {
        const glm::vec3 p = glm::vec3(view * glm::vec4(s.centre, 1.0f));
        // The view only rotates, so a radius measures the same in light space.
        lo = glm::min(lo, p - s.radius);
        hi = glm::max(hi, p + s.radius);
    }
    // Across: the view's sphere, cut to the casters.
    float x0 = std::max(lo.x, viewCentre.x - radius);
    float x1 = std::min(hi.x, viewCentre.x + radius);
    float y0 = std::max(lo.y, viewCentre.y - radius);
    float y1 = std::min(hi.y, viewCentre.y + radius);
    // No caster overlaps the view across the light.
    if (x1 <= x0 || y1 <= y0) return false;
    // A square of a whole number of units, its corner on the texel grid.
    const float side = std::ceil(std::max(x1 - x0, y1 - y0) + 1.0f);
    // Spans of 18.4 and 12 give a side of 20, so 2048 texels are each about 0.0098 units.
    const float texel = side / static_cast<float>(std::max(1, mapSize));
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    x0 = std::floor((cx - side * 0.5f) / texel) * texel;
    y0 = std::floor((cy - side * 0.5f) / texel) * texel;
    x1 = x0 + side;
    y1 = y0 + side;
    // Depth comes from the casters alone, so one between the sun and the view is kept.
    const float z0 = lo.z - 1.0f;
    const float z1 = hi.z + 1.0f;
    out = glm::orthoLH_NO(x0, x1, y0, y1, z0, z1) * view;
    return true;
}

}  // namespace engine
