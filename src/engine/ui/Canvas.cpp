/*
 * Works out where a canvas lies and how large its units are, and keeps the list of enabled
 * canvases. LayOutRoot sets the root rectangle and, in screen space, moves the object so that
 * world units are pixels. CanvasToWorld derives the same screen placement from the screen size
 * alone, so the two must be changed together.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Enabled canvases in the order they were enabled.
std::vector<Canvas*>& EnabledCanvases() {
    // Holds bare pointers, so a canvas has to pass through OnUiDisable before it is destroyed.
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

void Canvas::SetMatchWidthOrHeight(float match) {
    m_match = std::clamp(match, 0.0f, 1.0f);
    UiVersion::Bump();
}

Camera* Canvas::eventCamera() const {
    return m_eventCamera ? m_eventCamera : Camera::main();
}

float Canvas::scaleFactor() const {
    if (m_renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    if (m_reference.x <= 0.0f || m_reference.y <= 0.0f) return 1.0f;
    const float w = static_cast<float>(Screen::width()) / m_reference.x;
    const float h = static_cast<float>(Screen::height()) / m_reference.y;
    // With a 720 x 1280 reference, a 1440 x 1280 screen gives w = 2 and h = 1, so match 0.5 yields
    // the square root of 2, about 1.41.
    return std::exp((1.0f - m_match) * std::log(w) + m_match * std::log(h));
}

glm::mat4 Canvas::CanvasToWorld() const {
    if (m_renderMode == CanvasRenderMode::WorldSpace) return transform().localToWorldMatrix();
    const float f = scaleFactor();
    const glm::vec3 centre{Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f};
    return glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(f));
}

Rect Canvas::LayOutRoot() {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    if (m_renderMode == CanvasRenderMode::WorldSpace) {
        const GameObject* parent = gameObject().parent();
        const RectTransform* parentRect = parent ? RectTransform::Of(*parent) : nullptr;
        return rt->Apply(parentRect ? parentRect->rect() : Rect{});
    }
    // Placed so that its world space is screen pixels, whatever its parents do.
    const float f = scaleFactor();
    const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Transform& t = transform();
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const Transform* parent = t.parent();
    const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    glm::vec3 scale{f};
    // Cancels the parents' scale: a factor of 2 under a parent scaled by 4 needs a local 0.5. A
    // zero parent scale cannot be cancelled, so the factor is used as it is.
    for (int i = 0; i < 3; ++i)
        scale[i] = parentScale[i] != 0.0f ? f / parentScale[i] : f;
    t.SetLocalScale(scale);
    // The rectangle is centred on the origin: 1440 x 2560 pixels at factor 2 give 720 x 1280 units
    // starting at (-360, -640).
    const glm::vec2 size = screen / f;
    const Rect rect{-size * 0.5f, size};
    rt->Drive(rect);
    return rect;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
        const RectTransform* rt = RectTransform::Of(*p);
        // Disabled outer canvases do not count, so a nested canvas becomes a root while the one
        // above it is off.
        if (rt && rt->parts().canvas && rt->parts().canvas->isActiveAndEnabled()) return false;
    }
    return true;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : EnabledCanvases()) {
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) out.push_back(canvas);
    }
    // An insertion sort: stable, and a handful of canvases need no buffer from the heap.
    auto below = [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->renderMode() == CanvasRenderMode::WorldSpace;
        const bool bWorld = b->renderMode() == CanvasRenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        return a->sortingOrder() < b->sortingOrder();
    };
    for (size_t i = 1; i < out.size(); ++i) {
        // Only a strictly lower canvas moves forward, so equal orders stay as enabled: A(0), B(1),
        // C(0) become A, C, B.
        for (size_t j = i; j > 0 && below(out[j], out[j - 1]); --j)
            std::swap(out[j], out[j - 1]);
    }
}

void Canvas::OnUiEnable() {
    // Enabling again appends at the end, which puts the canvas on top of others with the same
    // order.
    EnabledCanvases().push_back(this);
}

void Canvas::OnUiDisable() {
    auto& canvases = EnabledCanvases();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

}  // namespace engine
