#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiHitCache.h"
#include "engine/ui/UiVersion.h"

namespace engine {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of an interface tree. A screen-space canvas covers the screen: its rectangle is the screen
// divided by the scale factor, its object is placed so that its world space is screen pixels (origin
// bottom-left), and it is drawn over the 3D scene. A world-space canvas is placed in the scene by its own
// Transform and sized by its RectTransform; pointer positions reach it through its event camera (the main
// camera unless one is set), whose ray is intersected with the canvas plane.
//
// Scale rule (match width or height): with w = screen width / reference width and h = screen height /
// reference height, scale = w^(1 - match) * h^match, a blend in logarithmic space. match 0 keeps the
// reference width across the screen, 1 keeps the reference height, 0.5 (the default) splits the difference.
//
// Canvases are drawn and hit-tested by sorting order: world-space canvases behind screen-space ones, a
// higher sorting order on top, and between equal orders the canvas enabled later on top. A canvas below
// another enabled canvas is part of the outer one's tree.
class Canvas final : public UiBehaviour {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    UiPart part() const override { return UiPart::Canvas; }

    CanvasRenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(CanvasRenderMode mode) {
        m_renderMode = mode;
        UiVersion::Bump();
    }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    const glm::vec2& referenceResolution() const { return m_reference; }
    void SetReferenceResolution(const glm::vec2& size) {
        m_reference = size;
        UiVersion::Bump();
    }
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);
    // Not owned: the camera must outlive the canvas or be cleared with SetEventCamera(nullptr).
    void SetEventCamera(Camera* camera) { m_eventCamera = camera; }
    // The camera that turns pointer positions into rays for a world-space canvas: the one set, else the
    // main camera (nullptr when there is none).
    Camera* eventCamera() const;

    // Screen pixels per canvas unit (1 for world-space canvases).
    float scaleFactor() const;
    // From the canvas's own space to world space (screen pixels for screen-space canvases).
    glm::mat4 CanvasToWorld() const;
    // Sets the canvas's rectangle (and for screen-space canvases its placement) and returns it.
    Rect LayOutRoot();

    bool isRootCanvas() const;
    // What hit-testing keeps of this canvas's tree (see UiHitCache).
    UiHitCache& hitCache() { return m_hitCache; }
    // Enabled root canvases in drawing order, bottom first.
    static void RootCanvases(std::vector<Canvas*>& out);

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    CanvasRenderMode m_renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    glm::vec2 m_reference{kReferenceWidth, kReferenceHeight};
    float m_match = 0.5f;
    Camera* m_eventCamera = nullptr;
    UiHitCache m_hitCache;
};

}  // namespace engine
