#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class GameObject;
class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };
std::optional<ScrollMovement> ScrollMovementFromName(std::string_view name);  // "unrestricted", ...

// A scroll view: the content (a child of the viewport, unscaled relative to it) moves inside the viewport
// (this object unless another is set; give it a Mask so what lies outside is neither drawn nor tapped).
// The player drags it along the enabled axes; with Clamped movement the content never leaves the viewport,
// with Elastic it stretches past the ends with growing resistance and springs back (over `elasticity`
// seconds) when let go; with inertia it glides on after a release, slowing by `decelerationRate` per second.
// Movement runs on unscaled time, so lists scroll while the game is paused. Normalized positions run from
// 0 (left, bottom) to 1 (right, top).
class ScrollRect final : public UiBehaviour {
public:
    ~ScrollRect() override;

    UiPart part() const override { return UiPart::Scroll; }

    // Not owned; both must live as long as the scroll view uses them (normally its own children).
    GameObject* content() const { return m_content; }
    void SetContent(GameObject* content) { m_content = content; }
    GameObject* viewport() const;
    void SetViewport(GameObject* viewport) { m_viewport = viewport; }

    bool horizontal() const { return m_horizontal; }
    bool vertical() const { return m_vertical; }
    void SetAxes(bool horizontal, bool vertical) {
        m_horizontal = horizontal;
        m_vertical = vertical;
    }
    ScrollMovement movementType() const { return m_movement; }
    void SetMovementType(ScrollMovement movement) { m_movement = movement; }
    float elasticity() const { return m_elasticity; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    bool inertia() const { return m_inertia; }
    void SetInertia(bool value) { m_inertia = value; }
    float decelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    const glm::vec2& velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = glm::vec2(0.0f); }
    bool dragging() const { return m_dragging; }

    // Pointer drags in screen pixels, from the event system.
    void BeginDrag(const glm::vec2& screen);
    void Drag(const glm::vec2& screen);
    void EndDrag();
    // A wheel turn of `lines` (positive up): the content moves kWheelStep pixels a line along the vertical
    // axis (the horizontal one when only that is enabled), kept inside the viewport.
    void Scroll(float lines);
    static constexpr float kWheelStep = 60.0f;

    // Inertia and the elastic return, once per frame.
    void Step(float unscaledDeltaTime);
    void LateUpdate() override;

protected:
    void OnUiDisable() override;

private:
    RectTransform* ContentRect() const;
    // The viewport's and the content's rectangles in the viewport's space; false without content.
    bool Bounds(Rect& view, Rect& content) const;
    // How far the content, moved by `delta`, must come back to stay within the viewport.
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);

    GameObject* m_content = nullptr;
    GameObject* m_viewport = nullptr;
    bool m_horizontal = true;
    bool m_vertical = true;
    ScrollMovement m_movement = ScrollMovement::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;

    bool m_dragging = false;
    glm::vec2 m_pointerStart{0.0f};
    glm::vec2 m_contentStart{0.0f};
    glm::vec2 m_velocity{0.0f};
    glm::vec2 m_previousPosition{0.0f};
    bool m_havePrevious = false;
};

}  // namespace engine
