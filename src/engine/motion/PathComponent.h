#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/motion/BezierPath.h"

namespace engine {

// Carries a Bézier path on an object, so templates can hold paths. The path is in world coordinates: moving
// the object does not move the path (move its points instead).
class PathComponent : public Component {
public:
    BezierPath& path() { return m_path; }
    const BezierPath& path() const { return m_path; }
    void SetPath(BezierPath path) { m_path = std::move(path); }

private:
    BezierPath m_path;
};

}  // namespace engine
