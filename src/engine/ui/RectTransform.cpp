/*
 * Works out an interface object's rectangle from its anchors, pivot and size delta, and writes the
 * matching local position to the Transform. Apply is the centre: a layout pass hands it the
 * parent's rectangle, and the anchor, pivot and size setters rerun it through Refresh with the
 * rectangle remembered from last time. The position last written is kept, so a differing local
 * position means that something else moved the object. The same component holds two-way links to
 * the object's interface parts and particle system, which both sides must clear when either goes
 * away.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiVersion.h"

namespace engine {
namespace {

// Takes the slot when it is free; false when another part of the kind holds it.
template <class T>
bool Link(T*& slot, UiBehaviour& part) {
    // A part that already holds the slot passes, so attaching it twice does no harm.
    if (slot && static_cast<UiBehaviour*>(slot) != &part) return false;
    slot = static_cast<T*>(&part);
    return true;
}

template <class T>
void Unlink(T*& slot, const UiBehaviour& part) {
    // A part refused as a second of its kind holds no slot, so detaching it leaves the first one
    // linked.
    if (slot && static_cast<const UiBehaviour*>(slot) == &part) slot = nullptr;
}

}  // namespace

RectTransform::~RectTransform() {
    UiVersion::Bump();
    // The object's components go away in any order: parts must not call back into this one.
    UiBehaviour* linked[] = {m_parts.canvas, m_parts.group,  m_parts.graphic,
                             m_parts.button, m_parts.scroll, m_parts.mask,
                             m_parts.grid,   m_parts.fitter, m_parts.layoutElement};
    for (UiBehaviour* part : linked) {
        // Only a link that points here is cleared.
        if (part && part->m_rect == this) part->m_rect = nullptr;
    }
    if (m_parts.particles && m_parts.particles->m_uiRect == this) m_parts.particles->m_uiRect = nullptr;
}

RectTransform* RectTransform::Of(const GameObject& object) {
    // The walks look this up for every object they pass: an exact type test by the address of the type's
    // identity (one per program for a class with an out-of-line virtual function, as this one has) costs
    // far less than a dynamic_cast or a type_info comparison, which may compare names.
    const std::type_info* const wanted = &typeid(RectTransform);
    // The exact match misses no subclass, since RectTransform is final. A component marked
    // destroyed is passed over, so Ensure can add a fresh one while the old one is still in the
    // list.
    for (const auto& c : object.components()) {
        const Component& component = *c;
        if (&typeid(component) == wanted && !c->IsDestroyed()) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (RectTransform* existing = Of(object)) return *existing;
    return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    UiVersion::Bump();
    // Parts already on the object register now (those that wake later register themselves; particle
    // systems never add a RectTransform of their own).
    for (const auto& c : gameObject().components()) {
        // A part that already has its m_rect is linked and is left alone.
        if (auto* part = dynamic_cast<UiBehaviour*>(c.get()); part && !part->m_rect) {
            Attach(*part);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c.get());
                   particles && !particles->m_uiRect) {
            AttachParticles(*particles);
        }
    }
}

// Links both ways: the slot for the part's kind points to the part, and its m_rect points back.
// The first part of a kind wins; a later one is refused with a warning and its m_rect is not set.
void RectTransform::Attach(UiBehaviour& part) {
    bool linked = false;
    switch (part.part()) {
        case UiPart::Canvas:
            linked = Link(m_parts.canvas, part);
            break;
        case UiPart::Group:
            linked = Link(m_parts.group, part);
            break;
        case UiPart::Graphic:
            linked = Link(m_parts.graphic, part);
            break;
        case UiPart::Button:
            linked = Link(m_parts.button, part);
            break;
        case UiPart::Scroll:
            linked = Link(m_parts.scroll, part);
            break;
        case UiPart::Mask:
            linked = Link(m_parts.mask, part);
            break;
        case UiPart::Grid:
            linked = Link(m_parts.grid, part);
            break;
        case UiPart::Fitter:
            linked = Link(m_parts.fitter, part);
            break;
        case UiPart::LayoutElement:
            linked = Link(m_parts.layoutElement, part);
            break;
    }
    UiVersion::Bump();
    if (linked) {
        part.m_rect = this;
    } else {
        Log::Warning("{}: a second interface component of one kind is ignored", gameObject().Path());
    }
}

// Tries each interface slot instead of asking the part for its kind; Unlink changes only a slot
// that holds this very part.
void RectTransform::Detach(UiBehaviour& part) {
    UiVersion::Bump();
    Unlink(m_parts.canvas, part);
    Unlink(m_parts.group, part);
    Unlink(m_parts.graphic, part);
    Unlink(m_parts.button, part);
    Unlink(m_parts.scroll, part);
    Unlink(m_parts.mask, part);
    Unlink(m_parts.grid, part);
    Unlink(m_parts.fitter, part);
    Unlink(m_parts.layoutElement, part);
    if (part.m_rect == this) part.m_rect = nullptr;
}

// A second particle system is passed over without a warning and gets no m_uiRect from here.
void RectTransform::AttachParticles(ParticleSystem& particles) {
    if (m_parts.particles && m_parts.particles != &particles) return;
    m_parts.particles = &particles;
    particles.m_uiRect = this;
}

void RectTransform::DetachParticles(ParticleSystem& particles) {
    if (m_parts.particles == &particles) m_parts.particles = nullptr;
    if (particles.m_uiRect == this) particles.m_uiRect = nullptr;
}

// Before the first layout this is the value set, or else the local position. Afterwards a local
// position that differs from m_written was moved from outside and is measured from the last
// reference point: with the reference at x = 50 and 60 written, a tween to 80 reads as 30,
// although m_anchored still says 10 until the next Apply.
glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3& lp = transform().localPosition();
    if (!m_laidOut) return m_anchoredSet ? m_anchored : glm::vec2(lp.x, lp.y);
    if (lp.x != m_written.x || lp.y != m_written.y) return glm::vec2(lp.x, lp.y) - m_anchorRef;
    return m_anchored;
}

// Moves the object at once, using the last layout's reference point (zero before the first
// layout). m_anchoredSet makes the first Apply keep this value instead of reading the local
// position.
void RectTransform::SetAnchoredPosition(const glm::vec2& v) {
    m_anchored = v;
    m_anchoredSet = true;
    m_changed = true;
    UiVersion::Bump();
    Transform& t = transform();
    const glm::vec2 local = m_anchorRef + v;
    t.SetLocalPosition({local.x, local.y, t.localPosition().z});
    // Must match what was just written, or the next Apply would take this move for one made from
    // outside.
    m_written = local;
}

void RectTransform::SetAnchorMin(const glm::vec2& v) {
    m_anchorMin = v;
    Refresh();
}

void RectTransform::SetAnchorMax(const glm::vec2& v) {
    m_anchorMax = v;
    Refresh();
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    m_anchorMin = min;
    m_anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(const glm::vec2& v) {
    m_pivot = v;
    Refresh();
}

void RectTransform::SetSizeDelta(const glm::vec2& v) {
    m_sizeDelta = v;
    Refresh();
}

void RectTransform::SetSize(const glm::vec2& size) {
    // The size formula in Apply solved for the delta: in a parent 200 wide with anchors at 0 and
    // 1, a wanted width of 150 gives 150 - 200 = -50.
    SetSizeDelta(size - m_parentRect.size * (m_anchorMax - m_anchorMin));
}

void RectTransform::Refresh() {
    // Without the flag Apply would see an unchanged parent and position and return the old
    // rectangle.
    m_changed = true;
    UiVersion::Bump();
    Apply(m_parentRect);
}

glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // With the parent's min at -100, its size 200, anchors at 0.25 and 0.75 and a pivot of 0, the
    // point is -100 + 200 * 0.25 = -50.
    return parentRect.min + parentRect.size * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

// Order matters here: an outside move is read against the old m_anchorRef and m_parentId before
// both are replaced further down.
const Rect& RectTransform::Apply(const Rect& parentRect) {
    Transform& t = transform();
    const glm::vec3 lp = t.localPosition();
    const GameObject* parent = gameObject().parent();
    // 0 stands for having no parent.
    const uint64_t parentId = parent ? parent->id() : 0;
    // Most objects, most of the time: nothing this depends on changed since the last layout.
    if (!m_changed && parentId == m_parentId && lp.x == m_written.x && lp.y == m_written.y &&
        parentRect == m_parentRect)
        return m_rect;
    m_changed = false;
    const glm::vec2 ref = AnchorReference(parentRect);

    // After the first layout, a move under the same parent is measured from the old reference,
    // which the position was written against. Under a new parent the new reference is used, so the
    // object stays put: local x 30 with a reference of 50 gives -20, and 50 - 20 writes 30 again.
    // If the local position is still the one written, m_anchored is kept and the object follows
    // the reference.
    if (!m_laidOut) {
        if (!m_anchoredSet) m_anchored = {lp.x, lp.y};
    } else if (lp.x != m_written.x || lp.y != m_written.y) {
        // Moved by someone else: a tween, a script, or a re-parent that kept the world placement.
        m_anchored = glm::vec2(lp.x, lp.y) - (parentId == m_parentId ? m_anchorRef : ref);
    }

    // Where both anchors meet, the size is just the delta; with anchors at 0 and 1 in a parent 200
    // wide, a delta of -20 gives 180.
    const glm::vec2 size = parentRect.size * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    // Puts the pivot at the origin: width 180 with pivot 0.5 starts at -90.
    m_rect = {-m_pivot * size, size};
    m_parentRect = parentRect;
    m_anchorRef = ref;
    m_parentId = parentId;
    m_laidOut = true;
    m_written = ref + m_anchored;
    // Skips the Transform write when the object is already in place; z is passed through
    // untouched.
    if (m_written.x != lp.x || m_written.y != lp.y) t.SetLocalPosition({m_written.x, m_written.y, lp.z});
    return m_rect;
}

// Takes the rectangle as given and fits the other fields to it without moving the Transform. With
// the anchors together the size delta equals the size, and with a zero reference the anchored
// position equals the local one.
void RectTransform::Drive(const Rect& rect) {
    m_rect = rect;
    m_sizeDelta = rect.size;
    m_anchorMin = m_anchorMax = glm::vec2(0.0f);
    // A min of -400 with a size of 800 gives pivot 0.5; a zero width or height falls back to the
    // centre to avoid dividing by zero.
    m_pivot = rect.size.x != 0.0f && rect.size.y != 0.0f ? -rect.min / rect.size : glm::vec2(0.5f);
    const glm::vec3& lp = transform().localPosition();
    m_anchored = {lp.x, lp.y};
    m_anchorRef = glm::vec2(0.0f);
    m_written = m_anchored;
    m_laidOut = true;
}

// Uses the rectangle of the last layout, at z = 0 in the object's space, with the Transform's
// current matrix.
std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec2 lo = m_rect.min;
    const glm::vec2 hi = m_rect.max();
    const glm::vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    std::array<glm::vec3, 4> out;
    for (int i = 0; i < 4; ++i)
        out[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
    return out;
}

}  // namespace engine
