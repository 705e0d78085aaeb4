#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
struct LocalRay;

// What hit-testing needs of one canvas's tree, flat and in drawing order, so a pointer test reads a few
// arrays instead of every object's components. It is rebuilt (laying the tree out on the way) whenever the
// tree differs from what it holds: other objects, children or order, active flags, local placements, the
// screen size, or any interface setting (see UiVersion).
class UiHitCache {
public:
    // Whether the cache still describes the canvas's tree; reads only the objects themselves.
    bool Valid(const Canvas& canvas) const;
    // Lays the tree out and records it.
    void Build(Canvas& canvas);
    // The last-drawn raycast target that the ray (in the canvas's own space) reaches, or -1.
    int Raycast(const LocalRay& ray) const;

    GameObject* object(int index) const { return m_seen[index].object; }
    Graphic* graphic(int index) const { return m_nodes[index].graphic; }
    size_t size() const { return m_nodes.size(); }

private:
    // What an object looked like, to tell whether it changed (one cache line each).
    struct Seen {
        GameObject* object = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        uint32_t childCount = 0;
        bool active = false;
    };
    // What a tap needs of it, at the same index.
    struct Node {
        uint32_t end = 0;        // the index after this node's last descendant
        bool skip = true;        // inactive or scaled to zero: nothing in it can be hit
        bool target = false;     // a raycast target that a tap stops at
        bool mask = false;       // clips what is below it
        int matrix = -1;         // into m_matrices for rotated chains; else offset and factor below
        glm::vec3 offset{0.0f};  // canvas point = offset + factor * node point
        glm::vec3 factor{1.0f};
        Rect rect;
        Graphic* graphic = nullptr;
    };

    struct Placement;
    bool Matches(const GameObject& object, size_t& index) const;
    // Adds the object (laid out, with rectangle `rect`) and everything active below it.
    void Record(GameObject& object, const RectTransform* rt, const Rect& rect, bool blocks,
                const Placement& placement, bool reachable);
    bool PointIn(const Node& node, const LocalRay& ray, glm::vec2& out) const;

    std::vector<Seen> m_seen;
    std::vector<Node> m_nodes;
    std::vector<glm::mat4> m_matrices;  // node from canvas, for chains with rotations
    uint64_t m_version = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    bool m_built = false;
};

}  // namespace engine
