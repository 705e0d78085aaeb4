#pragma once

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A view volume's six planes, taken from a view-projection's rows once, to test many spheres against.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 t = glm::transpose(viewProjection);
        const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                     t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (int i = 0; i < 6; ++i) {
            m_planes[i] = planes[i];
            m_lengths[i] = glm::length(glm::vec3(planes[i]));
        }
    }
    // Whether a sphere is at least partly inside.
    bool Touches(const glm::vec3& centre, float radius) const {
        for (int i = 0; i < 6; ++i) {
            if (m_lengths[i] <= 0.0f) continue;
            if ((glm::dot(glm::vec3(m_planes[i]), centre) + m_planes[i].w) / m_lengths[i] < -radius)
                return false;
        }
        return true;
    }

private:
    glm::vec4 m_planes[6]{};
    float m_lengths[6]{};
};

}  // namespace engine
