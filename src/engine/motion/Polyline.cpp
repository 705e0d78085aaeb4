/*
 * Keeps a running distance for each vertex, so that a distance can be turned into a position by
 * binary search and a position into a distance by projecting onto segments. Assign rebuilds both
 * arrays together, and the lookups rely on them having equal size and on the distances never
 * decreasing.
 */
#include "engine/motion/Polyline.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

Polyline::Polyline(std::vector<glm::vec3> vertices) {
    Assign(std::move(vertices));
}

void Polyline::Assign(std::vector<glm::vec3> vertices) {
    m_vertices = std::move(vertices);
    m_distances.resize(m_vertices.size());
    float total = 0.0f;
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        if (i > 0) total += glm::distance(m_vertices[i - 1], m_vertices[i]);
        m_distances[i] = total;
    }
}

Polyline::Location Polyline::Locate(float distance) const {
    // Written as a negation so that NaN also lands at the start.
    if (m_vertices.size() < 2 || !(distance > 0.0f)) return {};
    // Handling the far end here means the search below always finds a vertex, and index + 1 stays
    // valid for callers.
    if (distance >= length()) return {m_vertices.size() - 2, 1.0f};
    // The first vertex beyond the distance ends the segment it falls on.
    const auto after = std::upper_bound(m_distances.begin(), m_distances.end(), distance);
    // With vertex distances 0, 2 and 5, a distance of 3 finds the 5, so index is 1 and t is 1/3.
    // Repeated vertices are stepped over, as the search looks for a strictly greater distance.
    const size_t index = static_cast<size_t>(after - m_distances.begin()) - 1;
    const float span = m_distances[index + 1] - m_distances[index];
    return {index, span > 0.0f ? (distance - m_distances[index]) / span : 0.0f};
}

glm::vec3 Polyline::PointAt(float distance) const {
    if (m_vertices.empty()) return glm::vec3(0.0f);
    // A lone vertex has no segment, so reading index + 1 below would run past the end.
    if (m_vertices.size() == 1) return m_vertices.front();
    const Location at = Locate(distance);
    return m_vertices[at.index] * (1.0f - at.t) + m_vertices[at.index + 1] * at.t;
}

float Polyline::SegmentDistanceSq(size_t i, const glm::vec3& point, float& along) const {
    const glm::vec3 a = m_vertices[i];
    const glm::vec3 ab = m_vertices[i + 1] - a;
    const float lengthSq = glm::dot(ab, ab);
    // Projects the point onto the segment and clamps to its ends; a segment of zero length counts
    // as its first vertex.
    const float t = lengthSq > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 d = point - (a + ab * t);
    along = m_distances[i] + (m_distances[i + 1] - m_distances[i]) * t;
    return glm::dot(d, d);
}

float Polyline::ClosestDistance(const glm::vec3& point) const {
    size_t segment = kNoSegment;
    return ClosestDistanceFrom(point, segment);
}

float Polyline::ClosestDistanceFrom(const glm::vec3& point, size_t& segment) const {
    if (m_vertices.size() < 2) return 0.0f;
    const size_t segments = m_vertices.size() - 1;
    float best = 0.0f;
    float along = 0.0f;
    // True for kNoSegment and for an index left from a longer line; both search everything.
    if (segment >= segments) {
        float bestSq = glm::dot(point - m_vertices[0], point - m_vertices[0]);
        segment = 0;
        for (size_t i = 0; i < segments; ++i) {
            const float distSq = SegmentDistanceSq(i, point, along);
            // Strictly nearer, so the earliest segment wins a tie.
            if (distSq < bestSq) {
                bestSq = distSq;
                best = along;
                segment = i;
            }
        }
        return best;
    }
    // Only a local search: it stops at the first segment that is farther away, even if the line
    // comes nearer again later.
    float bestSq = SegmentDistanceSq(segment, point, best);
    // Onwards, then back, while the line comes nearer.
    for (size_t i = segment + 1; i < segments; ++i) {
        const float distSq = SegmentDistanceSq(i, point, along);
        if (distSq >= bestSq) break;
        bestSq = distSq;
        best = along;
        segment = i;
    }
    // Visits segment - 1 down to 0; the test before the decrement keeps the unsigned index from
    // wrapping.
    for (size_t i = segment; i-- > 0;) {
        const float distSq = SegmentDistanceSq(i, point, along);
        if (distSq > bestSq) break;
        // On a tie (a point at the vertex two segments share) the earlier one, as the whole search says.
        bestSq = distSq;
        best = along;
        segment = i;
    }
    return best;
}

}  // namespace engine
