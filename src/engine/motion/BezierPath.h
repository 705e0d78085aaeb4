#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/motion/Polyline.h"

namespace engine {

// What a distance beyond the path's ends means.
enum class EndOfPath {
    Stop,     // clamp to the ends
    Loop,     // wrap around to the start
    Reverse,  // run back and forth
};

// "Stop", "Loop" or "Reverse"; false for anything else.
bool ParseEndOfPath(std::string_view text, EndOfPath& out);

// A chain of cubic Bézier segments in world coordinates. Points are stored anchor, control, control, anchor,
// ...: anchors sit at indices divisible by 3 and the two points after an anchor shape the segment leaving
// it. An open path of n anchors has 3n - 2 points; a closed one has 3n and its last segment returns to the
// first anchor. The curve is evaluated lazily into a polyline whose vertices are at most `vertexSpacing`
// apart; every distance query works on that polyline.
class BezierPath {
public:
    BezierPath() = default;
    // A point count that makes no whole segments logs an error and leaves the path empty.
    explicit BezierPath(std::vector<glm::vec3> points, bool closed = false);
    // Anchors joined smoothly: control points follow the Catmull-Rom tangents through the anchors.
    static BezierPath FromAnchors(const std::vector<glm::vec3>& anchors, bool closed = false);
    static bool ValidPointCount(size_t count, bool closed);

    int NumPoints() const { return static_cast<int>(m_points.size()); }
    int NumSegments() const;
    int NumAnchors() const;
    bool closed() const { return m_closed; }
    static bool IsAnchor(int index) { return index % 3 == 0; }
    // Out-of-range indices read the origin and are ignored by SetPoint.
    glm::vec3 GetPoint(int index) const;
    // Moving an anchor carries its two neighbouring control points along, keeping the curve's shape there.
    void SetPoint(int index, const glm::vec3& position);
    const std::vector<glm::vec3>& points() const { return m_points; }

    float vertexSpacing() const { return m_spacing; }
    void SetVertexSpacing(float spacing);
    // The up direction rotations are built with (world up unless changed).
    const glm::vec3& up() const { return m_up; }
    void SetUp(const glm::vec3& up);

    float length() const;
    glm::vec3 GetPointAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    // Unit tangent of the path there (the path's own direction, also on the way back of Reverse).
    glm::vec3 GetDirectionAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    // Looks along the direction (+Z forward) with Y as close to `up` as the direction allows.
    glm::quat GetRotationAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    // Distance along the path of the point on it nearest to `position`.
    float GetClosestDistanceAlongPath(const glm::vec3& position) const;
    // The same for something moving along the path, which keeps its place there (Polyline's segment) from
    // call to call: the search starts where it was.
    float GetClosestDistanceAlongPath(const glm::vec3& position, size_t& segment) const;
    const Polyline& polyline() const;

    static glm::vec3 EvaluateSegment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                     const glm::vec3& p3, float t);

private:
    void Evaluate() const;
    float Wrap(float distance, EndOfPath end) const;
    glm::vec3 Segment(int segment, int k) const;

    std::vector<glm::vec3> m_points;
    bool m_closed = false;
    float m_spacing = 0.05f;
    glm::vec3 m_up{0.0f, 1.0f, 0.0f};

    mutable bool m_dirty = true;
    mutable Polyline m_line;
    mutable std::vector<glm::vec3> m_tangents;  // one per polyline vertex
};

}  // namespace engine
