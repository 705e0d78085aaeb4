/*
 * Builds a PathComponent's Bézier path from JSON fields and registers that loader under the
 * component's name. Bad fields are reported through the FieldReader and loading carries on, so the
 * component still receives a path, possibly an empty one.
 */
#include "engine/motion/MotionComponents.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/motion/PathComponent.h"

namespace engine {
namespace {

// Appends to `out` and stops at the first bad point, leaving the earlier ones in it, so callers
// must use `out` only on true. A missing key returns false without an error.
bool ReadPoints(const FieldReader& fields, const char* key, std::vector<glm::vec3>& out) {
    const nlohmann::json* list = fields.Find(key);
    if (list == nullptr) return false;
    if (!list->is_array()) {
        fields.Error(key, "expected an array of [x, y, z] points");
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& p = (*list)[i];
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
            fields.Error(key, fmt::format("point {} is not [x, y, z]", i));
            return false;
        }
        out.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    return true;
}

// "points" wins over "anchors" whenever it is present: if its contents are rejected, the anchors
// are not tried and the path stays empty.
void LoadPath(PathComponent& component, const FieldReader& fields) {
    bool closed = false;
    fields.Get("closed", closed);
    std::vector<glm::vec3> points;
    BezierPath path;
    if (fields.Has("points")) {
        if (ReadPoints(fields, "points", points)) {
            // Checked before the move, so the error below can still report the size. Four points
            // make one open segment; five are rejected.
            if (BezierPath::ValidPointCount(points.size(), closed)) {
                path = BezierPath(std::move(points), closed);
            } else {
                fields.Error(
                    "points",
                    fmt::format("{} points do not make whole segments of an {} path (anchor, control, "
                                "control, anchor, ...)",
                                points.size(), closed ? "closed" : "open"));
            }
        }
    } else if (ReadPoints(fields, "anchors", points)) {
        if (points.size() >= 2) {
            path = BezierPath::FromAnchors(points, closed);
        } else {
            fields.Error("anchors", "a path needs at least 2 anchors");
        }
    }
    // Spacing and up are set after the path is built, because the assignments above replace the
    // whole object and would drop them. Starting from the path's own value leaves the default to
    // BezierPath.
    float spacing = path.vertexSpacing();
    if (fields.Get("spacing", spacing)) {
        if (spacing > 0.0f) {
            path.SetVertexSpacing(spacing);
        } else {
            fields.Error("spacing", "must be above 0");
        }
    }
    glm::vec3 up = path.up();
    if (fields.Get("up", up)) path.SetUp(up);
    component.SetPath(std::move(path));
}

}  // namespace

void RegisterMotionComponents(ComponentRegistry& registry) {
    registry.Register<PathComponent>("PathComponent", LoadPath);
}

}  // namespace engine
