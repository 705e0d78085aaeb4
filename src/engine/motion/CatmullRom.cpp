/*
 * Turns a list of points into a denser list along a smooth curve through them. Each segment's
 * start point is copied unchanged, and a cubic over four neighbouring points fills the samples in
 * between.
 */
#include "engine/motion/CatmullRom.h"

#include <algorithm>

namespace engine {
namespace {

glm::vec3 Evaluate(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                   float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

std::vector<glm::vec3> SampleCatmullRom(const std::vector<glm::vec3>& points, int samplesPerSegment,
                                        bool closed) {
    std::vector<glm::vec3> out;
    const int n = static_cast<int>(points.size());
    if (n < 2) return points;
    const int samples = std::max(samplesPerSegment, 1);
    const int segments = closed ? n : n - 1;
    // Adding n before the second modulo keeps the index before the first point valid on a closed
    // curve: with n = 4, -1 becomes 3. An open curve extrapolates instead, so points 0 and 2 on an
    // axis get -2 as the neighbour before them.
    auto at = [&](int i) -> glm::vec3 {
        if (closed) return points[static_cast<size_t>((i % n + n) % n)];
        if (i < 0) return 2.0f * points[0] - points[1];
        if (i >= n) return 2.0f * points[static_cast<size_t>(n - 1)] - points[static_cast<size_t>(n - 2)];
        return points[static_cast<size_t>(i)];
    };
    out.reserve(static_cast<size_t>(segments * samples + 1));
    for (int s = 0; s < segments; ++s) {
        out.push_back(at(s));
        for (int k = 1; k < samples; ++k)
            out.push_back(Evaluate(at(s - 1), at(s), at(s + 1), at(s + 2), static_cast<float>(k) / samples));
    }
    // The loop leaves out each segment's end, so the final one is added here; on a closed curve
    // at(n) wraps to the first point.
    out.push_back(at(segments));
    return out;
}

}  // namespace engine
