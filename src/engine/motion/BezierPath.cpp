/*
 * Stores cubic Bézier control points and answers queries by distance along the curve. Editing
 * points or spacing only marks the path dirty; the next query that needs the curve goes through
 * polyline(), which samples it into a line of vertices with one tangent per vertex. Distances are
 * first brought into the path's range by Wrap, then looked up on that line. The cache is mutable,
 * so even const queries may rebuild it.
 */
#include "engine/motion/BezierPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Keeps the division by the spacing in Evaluate finite when a caller asks for zero or a negative
// spacing.
constexpr float kMinSpacing = 1e-4f;
constexpr int kMaxStepsPerSegment = 100000;

glm::vec3 Derivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    const float u = 1.0f - t;
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

// Builds a right-handed basis with Z along `forward`, which must not be zero. With `up` and
// `forward` both +Y, `up` becomes +Z, giving X = (-1, 0, 0) and Y = (0, 0, 1).
glm::quat LookRotation(const glm::vec3& forward, glm::vec3 up) {
    const glm::vec3 z = glm::normalize(forward);
    if (glm::length(glm::cross(up, z)) < 1e-6f) {
        // Looking straight along `up`: any perpendicular will do; take the one nearest world forward.
        up = std::fabs(z.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    const glm::vec3 x = glm::normalize(glm::cross(up, z));
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace

// The match is exact, case included, and `out` keeps its old value on failure.
bool ParseEndOfPath(std::string_view text, EndOfPath& out) {
    if (text == "Stop") {
        out = EndOfPath::Stop;
    } else if (text == "Loop") {
        out = EndOfPath::Loop;
    } else if (text == "Reverse") {
        out = EndOfPath::Reverse;
    } else {
        return false;
    }
    return true;
}

bool BezierPath::ValidPointCount(size_t count, bool closed) {
    // Open paths take 4, 7, 10... points, closed ones 6, 9, 12... Testing the minimum first keeps
    // count - 1 from wrapping around at zero.
    return closed ? count >= 6 && count % 3 == 0 : count >= 4 && (count - 1) % 3 == 0;
}

BezierPath::BezierPath(std::vector<glm::vec3> points, bool closed) : m_closed(closed) {
    if (!ValidPointCount(points.size(), closed)) {
        Log::Error("BezierPath: {} points do not make whole segments of an {} path", points.size(),
                   closed ? "closed" : "open");
        return;
    }
    m_points = std::move(points);
}

BezierPath BezierPath::FromAnchors(const std::vector<glm::vec3>& anchors, bool closed) {
    const int n = static_cast<int>(anchors.size());
    if (n < 2) {
        Log::Error("BezierPath: a path needs at least 2 anchors, got {}", n);
        return BezierPath();
    }
    auto anchor = [&](int i) -> glm::vec3 {
        // The double modulo brings negative indices into range: with 3 anchors, -1 gives 2 and 3
        // gives 0.
        if (closed) return anchors[static_cast<size_t>((i % n + n) % n)];
        // Mirroring the second anchor through the first makes the end tangent equal the first
        // chord. Anchors at 0 and 3 give a neighbour at -3, a tangent of 3 and a control point at
        // 1.
        if (i < 0) return 2.0f * anchors[0] - anchors[1];
        if (i >= n) return 2.0f * anchors[static_cast<size_t>(n - 1)] - anchors[static_cast<size_t>(n - 2)];
        return anchors[static_cast<size_t>(i)];
    };
    // A Catmull-Rom piece from a to b with tangents Ta, Tb is the Bézier a, a + Ta/3, b - Tb/3, b.
    auto tangent = [&](int i) { return (anchor(i + 1) - anchor(i - 1)) * 0.5f; };
    std::vector<glm::vec3> points;
    const int segments = closed ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
        points.push_back(anchor(s));
        points.push_back(anchor(s) + tangent(s) / 3.0f);
        points.push_back(anchor(s + 1) - tangent(s + 1) / 3.0f);
    }
    // Each segment adds only its starting anchor, so an open path still lacks its last one. A
    // closed path's last segment ends on point 0.
    if (!closed) points.push_back(anchor(n - 1));
    return BezierPath(std::move(points), closed);
}

int BezierPath::NumSegments() const {
    const int n = NumPoints();
    if (n == 0) return 0;
    return m_closed ? n / 3 : (n - 1) / 3;
}

int BezierPath::NumAnchors() const {
    const int n = NumPoints();
    if (n == 0) return 0;
    return m_closed ? n / 3 : (n + 2) / 3;
}

glm::vec3 BezierPath::GetPoint(int index) const {
    if (index < 0 || index >= NumPoints()) return glm::vec3(0.0f);
    return m_points[static_cast<size_t>(index)];
}

void BezierPath::SetPoint(int index, const glm::vec3& position) {
    const int n = NumPoints();
    if (index < 0 || index >= n) return;
    glm::vec3& point = m_points[static_cast<size_t>(index)];
    if (IsAnchor(index)) {
        // The delta has to be taken before the anchor is overwritten below.
        const glm::vec3 delta = position - point;
        for (int neighbour : {index - 1, index + 1}) {
            // On a closed path of 6 points, moving anchor 0 carries points 5 and 1. On an open
            // path the neighbour beyond an end is skipped instead.
            if (m_closed) neighbour = (neighbour + n) % n;
            if (neighbour >= 0 && neighbour < n) m_points[static_cast<size_t>(neighbour)] += delta;
        }
    }
    point = position;
    m_dirty = true;
}

void BezierPath::SetVertexSpacing(float spacing) {
    m_spacing = std::max(spacing, kMinSpacing);
    m_dirty = true;
}

void BezierPath::SetUp(const glm::vec3& up) {
    // A zero vector leaves the old up in place. The cache stays valid, since up is only read when
    // a rotation is built.
    if (glm::length(up) > 0.0f) m_up = glm::normalize(up);
}

glm::vec3 BezierPath::EvaluateSegment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                      const glm::vec3& p3, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 BezierPath::Segment(int segment, int k) const {
    const size_t n = m_points.size();
    // The modulo matters only for the last segment of a closed path, whose fourth point is index n
    // and so becomes point 0.
    return m_points[static_cast<size_t>(3 * segment + k) % n];
}

void BezierPath::Evaluate() const {
    if (!m_dirty) return;
    m_dirty = false;
    std::vector<glm::vec3> vertices;
    // Tangents and vertices are pushed in pairs, so that an index found on the line also fits
    // m_tangents.
    m_tangents.clear();
    const int segments = NumSegments();
    for (int s = 0; s < segments; ++s) {
        const glm::vec3 p0 = Segment(s, 0), p1 = Segment(s, 1), p2 = Segment(s, 2), p3 = Segment(s, 3);
        // Between the chord and the control polygon: a fair guess at the length, and never an underestimate
        // by more than half.
        const float estimate =
            (glm::distance(p0, p1) + glm::distance(p1, p2) + glm::distance(p2, p3) + glm::distance(p0, p3)) *
            0.5f;
        // A straight segment of length 2 with its control points in order on the chord is
        // estimated at 2, so a spacing of 0.5 gives 4 steps. At least one step is taken, even when
        // all four points coincide.
        const int steps =
            std::clamp(static_cast<int>(std::ceil(estimate / m_spacing)), 1, kMaxStepsPerSegment);
        const bool last = s == segments - 1;
        for (int k = 0; k <= steps; ++k) {
            // A shared anchor is thus stored once, with the tangent of the segment leaving it.
            if (k == steps && !last) break;  // the next segment starts here
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            vertices.push_back(EvaluateSegment(p0, p1, p2, p3, t));
            glm::vec3 d = Derivative(p0, p1, p2, p3, t);
            if (glm::length(d) < 1e-6f) {
                // A control point on its anchor: the tangent vanishes there; look a little way along.
                const float a = std::max(t - 1e-3f, 0.0f), b = std::min(t + 1e-3f, 1.0f);
                d = EvaluateSegment(p0, p1, p2, p3, b) - EvaluateSegment(p0, p1, p2, p3, a);
            }
            m_tangents.push_back(glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec3(0, 0, 1));
        }
    }
    m_line.Assign(std::move(vertices));
}

const Polyline& BezierPath::polyline() const {
    Evaluate();
    return m_line;
}

float BezierPath::length() const {
    return polyline().length();
}

float BezierPath::Wrap(float distance, EndOfPath end) const {
    const float total = length();
    // Covers empty paths and those whose points all coincide, and keeps a zero divisor out of
    // fmod.
    if (!(total > 0.0f)) return 0.0f;
    switch (end) {
        case EndOfPath::Stop:
            return std::clamp(distance, 0.0f, total);
        case EndOfPath::Loop: {
            float d = std::fmod(distance, total);
            // On a path of length 10, 25 becomes 5 and -3 becomes 7; exactly 10 becomes 0, the
            // start.
            return d < 0.0f ? d + total : d;
        }
        case EndOfPath::Reverse: {
            float d = std::fmod(distance, 2.0f * total);
            if (d < 0.0f) d += 2.0f * total;
            // One round trip is twice the length. On a path of length 10, 13 lies on the way back
            // at 7, and -3 becomes 17 and then 3.
            return d > total ? 2.0f * total - d : d;
        }
    }
    return distance;
}

glm::vec3 BezierPath::GetPointAtDistance(float distance, EndOfPath end) const {
    return polyline().PointAt(Wrap(distance, end));
}

glm::vec3 BezierPath::GetDirectionAtDistance(float distance, EndOfPath end) const {
    // This call must come before m_tangents is read, because it is what refreshes them.
    const Polyline& line = polyline();
    if (line.size() < 2) return glm::vec3(0, 0, 1);
    const Polyline::Location at = line.Locate(Wrap(distance, end));
    const glm::vec3 d = m_tangents[at.index] * (1.0f - at.t) + m_tangents[at.index + 1] * at.t;
    // Opposite tangents, as at a sharp turn back, can cancel out in the blend; the earlier
    // vertex's tangent then stands in.
    return glm::length(d) > 1e-6f ? glm::normalize(d) : m_tangents[at.index];
}

glm::quat BezierPath::GetRotationAtDistance(float distance, EndOfPath end) const {
    return LookRotation(GetDirectionAtDistance(distance, end), m_up);
}

float BezierPath::GetClosestDistanceAlongPath(const glm::vec3& position) const {
    return polyline().ClosestDistance(position);
}

float BezierPath::GetClosestDistanceAlongPath(const glm::vec3& position, size_t& segment) const {
    // `segment` counts segments of the sampled line, not Bézier segments. Changing points or
    // spacing can renumber them, so pass Polyline::kNoSegment afterwards to search the whole line
    // again.
    return polyline().ClosestDistanceFrom(position, segment);
}

}  // namespace engine
