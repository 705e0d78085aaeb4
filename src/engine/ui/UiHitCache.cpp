/*
 * Flattens a canvas's object tree into parallel arrays in parent-first order and answers ray hits
 * from them. Build lays out the canvas and lets Record walk down it, laying out each active child
 * just before recording it. Valid repeats the same walk without layout and compares, so Record and
 * Matches must visit and skip objects by the same rules. Raycast then scans the nodes front to
 * back and jumps over whole subtrees. Its index is meaningful only until the next Build.
 */
#include "engine/ui/UiHitCache.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiVersion.h"

namespace engine {
namespace {

// One zero axis is enough: it would make the matrix that Record inverts singular, or put a zero
// into the factor that PointIn divides by.
bool Degenerate(const glm::vec3& s) {
    return s.x == 0.0f || s.y == 0.0f || s.z == 0.0f;
}

}  // namespace

// How a node's space sits in the canvas's: an offset and a scale per axis while no rotation is involved,
// else a full matrix.
struct UiHitCache::Placement {
    bool simple = true;
    glm::vec3 offset{0.0f};
    glm::vec3 factor{1.0f};
    glm::mat4 matrix{1.0f};  // canvas from node, when not simple

    // With offset 10 and factor 2 on x, a child at 5 with scale 3 gets offset 10 + 2 * 5 = 20 and
    // factor 6, so its point 1 lies at 26 in the canvas. The first rotation switches to a matrix,
    // and everything below stays on matrices even if unrotated itself.
    Placement Child(const Transform& t) const {
        Placement out;
        if (simple && t.localRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
            out.offset = offset + factor * t.localPosition();
            out.factor = factor * t.localScale();
            return out;
        }
        out.simple = false;
        const glm::mat4 parent =
            simple ? glm::scale(glm::translate(glm::mat4(1.0f), offset), factor) : matrix;
        out.matrix = parent * t.localMatrix();
        return out;
    }
};

bool UiHitCache::Valid(const Canvas& canvas) const {
    if (!m_built || m_version != UiVersion::current()) return false;
    if (m_screenWidth != Screen::width() || m_screenHeight != Screen::height()) return false;
    size_t index = 0;
    // The index must also end at the array's size, or recorded entries would be left over that the
    // tree no longer has.
    return Matches(canvas.gameObject(), index) && index == m_seen.size();
}

bool UiHitCache::Matches(const GameObject& object, size_t& index) const {
    if (index >= m_seen.size()) return false;
    const Seen& node = m_seen[index++];
    if (node.object != &object || object.activeSelf() != node.active) return false;
    // An inactive object has a single entry and nothing recorded below it, so changes inside it do
    // not invalidate the cache until it is activated.
    if (!node.active) return true;
    // Bit for bit: cheaper than comparing floats, and a difference that is none (0 and -0) only costs a
    // rebuild.
    const Transform& t = object.transform();
    if (std::memcmp(&t.localPosition(), &node.position, sizeof(glm::vec3)) != 0 ||
        std::memcmp(&t.localRotation(), &node.rotation, sizeof(glm::quat)) != 0 ||
        std::memcmp(&t.localScale(), &node.scale, sizeof(glm::vec3)) != 0)
        return false;
    // The count includes destroyed children that are still attached, as it did when recorded; the
    // loop then passes over them just as Record does.
    if (object.childCount() != node.childCount) return false;
    for (size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = *object.GetChild(i);
        if (child.IsDestroyed()) continue;
        if (!Matches(child, index)) return false;
    }
    return true;
}

void UiHitCache::Build(Canvas& canvas) {
    m_seen.clear();
    m_nodes.clear();
    m_matrices.clear();
    const Rect rect = UiLayout::LayOutCanvas(canvas);
    GameObject& root = canvas.gameObject();
    const RectTransform* rt = canvas.rectTransform();
    // The root starts from the identity placement, because rays arrive in the canvas's own space
    // and the root's transform must not be applied again.
    Record(root, rt, rect, true, Placement{}, true);
    // Layout may have changed settings (grids place their children): what is recorded is after all that.
    m_version = UiVersion::current();
    m_screenWidth = Screen::width();
    m_screenHeight = Screen::height();
    m_built = true;
}

void UiHitCache::Record(GameObject& object, const RectTransform* rt, const Rect& rect, bool blocks,
                        const Placement& placement, bool reachable) {
    const size_t index = m_nodes.size();
    const Transform& t = object.transform();
    m_seen.push_back({&object, t.localPosition(), t.localRotation(), t.localScale(),
                      static_cast<uint32_t>(object.childCount()), true});
    {
        // This reference is confined to the block because the recursion below grows m_nodes and
        // may move its storage.
        Node& node = m_nodes.emplace_back();
        node.rect = rect;
        const bool degenerate = Degenerate(t.localScale());
        node.skip = degenerate;
        const UiParts* parts = rt ? &rt->parts() : nullptr;
        if (parts && parts->group && parts->group->enabled()) {
            const CanvasGroup& group = *parts->group;
            // A group that ignores its parents starts again from true, so it can block raycasts
            // inside a parent group that does not. The result passes by value to the children and
            // leaves siblings untouched.
            blocks = (blocks || group.ignoreParentGroups()) && group.blocksRaycasts();
        }
        node.mask = parts && parts->mask && parts->mask->enabled();
        Graphic* graphic = parts ? parts->graphic : nullptr;
        node.target = blocks && graphic && graphic->enabled() && graphic->raycastTarget();
        node.graphic = node.target ? graphic : nullptr;
        // Below a zero scale no inverse is stored and matrix stays -1. Raycast does not read such
        // a node, since it jumps from the zero-scaled ancestor past its whole subtree.
        reachable = reachable && !degenerate;
        if (placement.simple) {
            node.offset = placement.offset;
            node.factor = placement.factor;
        } else if (reachable) {
            node.matrix = static_cast<int>(m_matrices.size());
            m_matrices.push_back(glm::inverse(placement.matrix));
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.GetChild(i);
        if (child.IsDestroyed()) continue;
        if (!child.activeSelf()) {
            // The placeholder keeps m_seen and m_nodes at equal indices, which object() and
            // graphic() rely on. Its node keeps skip at true, and end points right behind it.
            m_seen.push_back(
                {&child, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f), 0, false});
            Node& inactive = m_nodes.emplace_back();
            inactive.end = static_cast<uint32_t>(m_nodes.size());
            continue;
        }
        RectTransform* childRect = RectTransform::Of(child);
        const Rect own = UiLayout::LayOutNode(childRect, rect);  // may move the child: placement after it
        Record(child, childRect, own, blocks, placement.Child(child.transform()), reachable);
    }
    // Known only after the recursion. For a root with children A and C, where A holds B, the order
    // is root 0, A 1, B 2, C 3, so A ends at 3 and the root at 4.
    m_nodes[index].end = static_cast<uint32_t>(m_nodes.size());
}

bool UiHitCache::PointIn(const Node& node, const LocalRay& ray, glm::vec2& out) const {
    if (node.matrix >= 0) {
        const glm::mat4& m = m_matrices[node.matrix];
        // The w of 1 moves the origin by the matrix's translation, and the w of 0 keeps the
        // translation out of the direction.
        const LocalRay local{glm::vec3(m * glm::vec4(ray.origin, 1.0f)),
                             glm::vec3(m * glm::vec4(ray.direction, 0.0f))};
        return UiSpace::PlanePoint(local, out);
    }
    // The node's plane is the canvas plane shifted by its offset along z.
    if (ray.direction.z == 0.0f) return false;
    const float t = (node.offset.z - ray.origin.z) / ray.direction.z;
    const glm::vec2 onPlane{ray.origin.x + t * ray.direction.x, ray.origin.y + t * ray.direction.y};
    out = (onPlane - glm::vec2(node.offset)) / glm::vec2(node.factor);
    return true;
}

int UiHitCache::Raycast(const LocalRay& ray) const {
    // Drawing order is the recorded order: the last target hit is the one on top.
    int last = -1;
    for (size_t i = 0; i < m_nodes.size();) {
        const Node& node = m_nodes[i];
        if (node.skip) {
            i = node.end;
            continue;
        }
        if (node.mask || node.target) {
            glm::vec2 p;
            const bool inside = PointIn(node, ray, p) && node.rect.Contains(p);
            // A miss on a mask drops its own graphic along with all its descendants. A plain node
            // that is missed drops nothing, as children may reach outside its rectangle.
            if (node.mask && !inside) {
                i = node.end;
                continue;
            }
            if (node.target && inside) last = static_cast<int>(i);
        }
        ++i;
    }
    return last;
}

}  // namespace engine
