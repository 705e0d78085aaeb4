#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Vertices joined by straight segments, measured by distance from the first vertex. Distances outside
// 0..length are clamped.
class Polyline {
public:
    Polyline() = default;
    explicit Polyline(std::vector<glm::vec3> vertices);

    void Assign(std::vector<glm::vec3> vertices);
    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    size_t size() const { return m_vertices.size(); }
    float length() const { return m_distances.empty() ? 0.0f : m_distances.back(); }
    // Distance of vertex `index` from the first one.
    float DistanceAt(size_t index) const { return m_distances[index]; }

    // Where a distance falls: on the segment from vertex `index` to `index + 1`, `t` of the way along.
    struct Location {
        size_t index = 0;
        float t = 0.0f;
    };
    Location Locate(float distance) const;
    glm::vec3 PointAt(float distance) const;
    // Distance along the line of the point on it nearest to `point` (the first one on a tie).
    float ClosestDistance(const glm::vec3& point) const;

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<float> m_distances;
};

}  // namespace engine
