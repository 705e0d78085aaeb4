#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class GridLayoutGroup;
class LayoutElement;
class MaskBase;
class ParticleSystem;
class ScrollRect;
class UiBehaviour;

// The interface components of one object, registered with its RectTransform (the first of each kind). The
// ones every walk looks at come first.
struct UiParts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    MaskBase* mask = nullptr;
    GridLayoutGroup* grid = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    ScrollRect* scroll = nullptr;
    LayoutElement* layoutElement = nullptr;
    ParticleSystem* particles = nullptr;
};

// The rectangle of an interface object, the familiar model: anchors (fractions of the parent's rectangle),
// a pivot (fraction of its own), the anchored position (the pivot's offset from the anchor reference point,
// the anchors' point at the pivot's fraction) and the size delta (the size beyond the anchors' span).
//
// The layout writes the object's local x and y position, so nested rectangles sit where their anchors say
// and the Transform stays the truth for drawing and tweens. A local position written by anyone else (a
// tween, SetLocalPosition) is taken back as the new anchored position at the next layout. Re-parenting that
// keeps the local position keeps the anchored position (the object is laid out in its new parent);
// re-parenting that keeps the world placement keeps it where it is. Before its first layout an object's
// local x and y are its anchored position unless one was set. A parent without a RectTransform counts as an
// empty rectangle at its origin.
class alignas(64) RectTransform final : public Component {
public:
    ~RectTransform() override;

    // The object's RectTransform, found without a search by type (nullptr when it has none).
    static RectTransform* Of(const GameObject& object);
    static RectTransform& Ensure(GameObject& object);

    const glm::vec2& anchorMin() const { return m_anchorMin; }
    const glm::vec2& anchorMax() const { return m_anchorMax; }
    const glm::vec2& pivot() const { return m_pivot; }
    const glm::vec2& sizeDelta() const { return m_sizeDelta; }
    glm::vec2 anchoredPosition() const;
    void SetAnchorMin(const glm::vec2& v);
    void SetAnchorMax(const glm::vec2& v);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& v);
    void SetSizeDelta(const glm::vec2& v);
    void SetAnchoredPosition(const glm::vec2& v);
    // Sets the size delta so that the rectangle gets this size in the current parent.
    void SetSize(const glm::vec2& size);

    // The rectangle in the object's own space (the pivot at the origin) and the parent's rectangle, both as
    // of the last layout; the setters above update this object's own values at once.
    const Rect& rect() const { return m_rect; }
    const Rect& parentRect() const { return m_parentRect; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right. Screen-space canvases put
    // their world space in screen pixels.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // One layout step: computes the rectangle inside `parentRect` and writes the local position.
    const Rect& Apply(const Rect& parentRect);
    // Used by canvases, which set their own rectangle.
    void Drive(const Rect& rect);

    const UiParts& parts() const { return m_parts; }
    void Attach(UiBehaviour& part);
    void Detach(UiBehaviour& part);
    void AttachParticles(ParticleSystem& particles);
    void DetachParticles(ParticleSystem& particles);

    void Awake() override;

private:
    glm::vec2 AnchorReference(const Rect& parentRect) const;
    // A setter changed what the rectangle depends on: lay out again now.
    void Refresh();

    // Laid out for the walks, which pass every object: the first cache line (the RectTransform starts on
    // one) holds the last layout's inputs, the second its result and the parts the walks look at.
    Rect m_parentRect;
    glm::vec2 m_written{0.0f};  // the local x, y the last layout wrote
    uint64_t m_parentId = 0;    // the parent at the last layout
    bool m_laidOut = false;
    bool m_changed = true;       // a setter ran since the last layout
    bool m_anchoredSet = false;  // given before the first layout
    Rect m_rect{glm::vec2(-50.0f), glm::vec2(100.0f)};
    UiParts m_parts;

    glm::vec2 m_anchorRef{0.0f};  // the anchor reference point the last layout used
    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100.0f};
    glm::vec2 m_anchored{0.0f};
};

}  // namespace engine
