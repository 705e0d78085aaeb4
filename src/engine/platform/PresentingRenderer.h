#pragma once

#include <functional>
#include <string>

#include "engine/render/IRenderer.h"

namespace engine {

// A renderer that shows each frame when it ends: it draws through `inner` and calls `present` (the window's
// buffer swap) after the inner EndFrame, so every step of the frame loop, whoever drives it, puts its
// frame on screen. Screenshots come from the inner renderer. Neither is owned.
class PresentingRenderer : public IRenderer {
public:
    PresentingRenderer(IRenderer& inner, std::function<void()> present)
        : m_inner(inner), m_present(std::move(present)) {}

    void BeginFrame() override { m_inner.BeginFrame(); }
    void DrawScene(const Scene& scene, const UiDrawRecords& interface) override {
        m_inner.DrawScene(scene, interface);
    }
    void DrawInterface(const UiDrawRecords& interface) override { m_inner.DrawInterface(interface); }
    void EndFrame() override {
        m_inner.EndFrame();
        if (m_present) m_present();
    }
    bool SaveScreenshot(const std::string& file) override { return m_inner.SaveScreenshot(file); }

private:
    IRenderer& m_inner;
    std::function<void()> m_present;
};

}  // namespace engine
