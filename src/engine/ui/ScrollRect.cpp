/*
 * Moves a content rectangle inside a viewport in answer to drags, wheel turns and direct position
 * requests. Bounds puts both rectangles into the viewport's space, and CalculateOffset works out
 * from them how far a move overshoots. Drag has no effect until BeginDrag has succeeded. Step
 * measures a velocity from the content's positions during a drag, and after EndDrag uses it to
 * glide or spring back.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/NameMatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSpace.h"

namespace engine {
namespace {

// Resistance past the end: the further out, the less the content follows the finger.
float RubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign of the input and stays below the view size: 100 pixels past the
    // end of a 400 pixel view give (1 - 1 / 1.1375) * 400, about 48. An empty view returns early,
    // as its size is a divisor.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). With a smooth time of 0.1 and a frame of 1/60 s, x is 0.333 and decay
    // 0.717, so a distance of 100 pixels, starting at rest, shrinks to about 95.6 in the first
    // frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (result > target)) {  // never past the target
        result = target;
        velocity = dt > 0.0f ? (result - target) / dt : 0.0f;
    }
    return result;
}

}  // namespace

std::optional<ScrollMovement> ScrollMovementFromName(std::string_view name) {
    return ui_names::Lookup<ScrollMovement>(name, {{"unrestricted", ScrollMovement::Unrestricted},
                                                   {"elastic", ScrollMovement::Elastic},
                                                   {"clamped", ScrollMovement::Clamped}});
}

ScrollRect::~ScrollRect() {
    UiEvents::Forget(*this);
}

GameObject* ScrollRect::viewport() const {
    return m_viewport ? m_viewport : &gameObject();
}

RectTransform* ScrollRect::ContentRect() const {
    return m_content ? RectTransform::Of(*m_content) : nullptr;
}

bool ScrollRect::Bounds(Rect& view, Rect& content) const {
    const RectTransform* contentRect = ContentRect();
    const RectTransform* viewRect = RectTransform::Of(*viewport());
    if (!contentRect || !viewRect) return false;
    view = viewRect->rect();
    // The content is a child of the viewport: its rectangle sits at its local position, scaled.
    const Transform& t = contentRect->transform();
    const glm::vec2 offset{t.localPosition().x, t.localPosition().y};
    const glm::vec2 scale{t.localScale().x, t.localScale().y};
    const Rect& own = contentRect->rect();
    content = Rect::FromMinMax(offset + own.min * scale, offset + own.max() * scale);
    // Content smaller than the view behaves as if it filled the view around its pivot.
    const glm::vec2 pivot = contentRect->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.size[axis] - content.size[axis];
        if (excess > 0.0f) {
            // The pivot decides which edge stays put. A 300 pixel content in a 400 pixel view with
            // pivot y 1 gets its bottom lowered by 100 and its top left alone, so a short list
            // rests at the top.
            content.min[axis] -= excess * pivot[axis];
            content.size[axis] += excess;
        }
    }
    return true;
}

glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
    glm::vec2 offset{0.0f};
    if (m_movement == ScrollMovement::Unrestricted) return offset;
    Rect view;
    Rect content;
    if (!Bounds(view, content)) return offset;
    const glm::vec2 min = content.min + delta;
    const glm::vec2 max = content.max() + delta;
    // Bounds has made the content at least as large as the view, so an axis can show a gap at one
    // end only. With a view from 0 to 400 and content from -50 to 750, a delta of 80 puts the left
    // edge at 30 and the offset is -30.
    if (m_horizontal) {
        if (min.x > view.min.x) {
            offset.x = view.min.x - min.x;
        } else if (max.x < view.max().x) {
            offset.x = view.max().x - max.x;
        }
    }
    if (m_vertical) {
        if (max.y < view.max().y) {
            offset.y = view.max().y - max.y;
        } else if (min.y > view.min.y) {
            offset.y = view.min.y - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* content = ContentRect();
    if (!content) return;
    const glm::vec2 current = content->anchoredPosition();
    // A disabled axis keeps its current value here, so callers may compute both axes freely.
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Rect view;
    Rect content;
    if (!Bounds(view, content)) return glm::vec2(0.0f);
    glm::vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.size[axis] - view.size[axis];
        if (hidden <= 0.0f) {
            out[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
        } else {
            out[axis] = (view.min[axis] - content.min[axis]) / hidden;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& position) {
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* contentRect = ContentRect();
    Rect view;
    Rect content;
    if (!contentRect || !Bounds(view, content)) return;
    const float hidden = content.size[axis] - view.size[axis];
    // The inverse of normalizedPosition, without clamping: with 600 hidden pixels and a view
    // starting at 0, 0.25 puts the content's minimum at -150. The position is written directly
    // below, so this also moves an axis the player cannot drag.
    const float wantedMin = view.min[axis] - value * hidden;
    glm::vec2 position = contentRect->anchoredPosition();
    const float move = wantedMin - content.min[axis];
    if (std::abs(move) < 0.01f) return;
    position[axis] += move;
    contentRect->SetAnchoredPosition(position);
    m_velocity[axis] = 0.0f;
}

void ScrollRect::BeginDrag(const glm::vec2& screen) {
    const RectTransform* content = ContentRect();
    if (!content || !isActiveAndEnabled()) return;
    if (!UiSpace::ScreenToLocalPoint(*viewport(), screen, m_pointerStart)) return;
    m_contentStart = content->anchoredPosition();
    m_velocity = glm::vec2(0.0f);
    m_dragging = true;
}

void ScrollRect::Drag(const glm::vec2& screen) {
    const RectTransform* content = ContentRect();
    if (!m_dragging || !content) return;
    glm::vec2 pointer;
    if (!UiSpace::ScreenToLocalPoint(*viewport(), screen, pointer)) return;
    // Measured from the start of the drag and not from the last event, so the resistance applied
    // below does not accumulate.
    glm::vec2 position = m_contentStart + (pointer - m_pointerStart);
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // This brings the content back to the end; Elastic then gives part of the stretch back. A
    // non-zero offset means Bounds succeeded, so view is filled in whenever its size is read.
    position += offset;
    if (m_movement == ScrollMovement::Elastic) {
        Rect view;
        Rect bounds;
        Bounds(view, bounds);
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], view.size[axis]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::Scroll(float lines) {
    const RectTransform* content = ContentRect();
    if (!content || lines == 0.0f) return;
    StopMovement();
    // Turning up shows what lies above (or to the left): the content moves down (or right).
    glm::vec2 delta(0.0f);
    if (m_vertical) {
        delta.y = -lines * kWheelStep;
    } else if (m_horizontal) {
        delta.x = lines * kWheelStep;
    }
    glm::vec2 position = content->anchoredPosition() + delta;
    // A wheel never stretches past the ends, whatever the movement type.
    if (m_movement != ScrollMovement::Unrestricted) position += CalculateOffset(delta);
    SetContentPosition(position);
}

void ScrollRect::EndDrag() {
    m_dragging = false;
}

void ScrollRect::Step(float dt) {
    RectTransform* content = ContentRect();
    if (!content || dt <= 0.0f) return;
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    glm::vec2 position = content->anchoredPosition();
    if (!m_dragging && (offset != glm::vec2(0.0f) || m_velocity != glm::vec2(0.0f))) {
        for (int axis = 0; axis < 2; ++axis) {
            if (m_movement == ScrollMovement::Elastic && offset[axis] != 0.0f) {
                // The spring takes over the velocity of the glide and works without inertia too.
                // Speeds under one pixel per second are cut to zero so that the movement ends.
                float speed = m_velocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, m_elasticity, dt);
                m_velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (m_inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, 1000 pixels per second drop to 135 after one second, in however many
                // steps.
                m_velocity[axis] *= std::pow(m_decelerationRate, dt);
                if (std::abs(m_velocity[axis]) < 1.0f) m_velocity[axis] = 0.0f;
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        if (m_movement == ScrollMovement::Clamped) {
            const glm::vec2 back = CalculateOffset(position - content->anchoredPosition());
            for (int axis = 0; axis < 2; ++axis) {
                if (back[axis] != 0.0f) m_velocity[axis] = 0.0f;
            }
            position += back;
        }
        SetContentPosition(position);
        position = content->anchoredPosition();
    }
    if (m_dragging && m_inertia && m_havePrevious) {
        const glm::vec2 measured = (position - m_previousPosition) / dt;
        // Blends towards the measured speed, by a sixth at 60 frames per second and fully from 0.1
        // s on. A finger that rests before letting go therefore lets the velocity fade, and the
        // content does not glide off.
        m_velocity += (measured - m_velocity) * std::min(1.0f, dt * 10.0f);
    }
    m_previousPosition = position;
    m_havePrevious = true;
}

void ScrollRect::LateUpdate() {
    Step(Time::unscaledDeltaTime());
}

void ScrollRect::OnUiDisable() {
    // Without these resets a later Drag would carry on the old drag, and leftover velocity would
    // move the content once enabled again.
    m_dragging = false;
    m_velocity = glm::vec2(0.0f);
    UiEvents::Forget(*this);
}

}  // namespace engine
