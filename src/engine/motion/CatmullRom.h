#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// A uniform Catmull-Rom curve through `points`, as `samplesPerSegment` straight pieces per pair of points.
// The result starts and ends on the first and last point and holds every point; `closed` adds the piece
// back to the first point. Open ends get mirrored neighbours, so the curve leaves along its first chord.
std::vector<glm::vec3> SampleCatmullRom(const std::vector<glm::vec3>& points, int samplesPerSegment,
                                        bool closed = false);

}  // namespace engine
