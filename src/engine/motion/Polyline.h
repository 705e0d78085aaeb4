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
    // The same for a point that moves along the line: `segment` is where it was last (kNoSegment at first,
    // when the whole line is searched), and the search starts there and follows the line for as long as it
    // comes nearer, so a point keeps its place on a line that passes near itself elsewhere, at a cost that
    // does not grow with the line's length.
    static constexpr size_t kNoSegment = static_cast<size_t>(-1);
    float ClosestDistanceFrom(const glm::vec3& point, size_t& segment) const;

private:
    // The squared distance from `point` to segment `i` and the distance along the line of its nearest point.
    float SegmentDistanceSq(size_t i, const glm::vec3& point, float& along) const;

    std::vector<glm::vec3> m_vertices;
    std::vector<float> m_distances;
};

}  // namespace engine
