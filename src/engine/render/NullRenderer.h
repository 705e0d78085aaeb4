#pragma once

#include "engine/render/IRenderer.h"

namespace engine {

// Draws nothing, for headless runs and tests; it counts the frames it was given, and has no picture to
// save.
class NullRenderer : public IRenderer {
public:
    void BeginFrame() override;
    void DrawScene(const Scene& scene, const UiDrawRecords& interface) override;
    void DrawInterface(const UiDrawRecords& interface) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& file) override;

    int framesBegun() const { return m_begun; }
    int framesEnded() const { return m_ended; }
    bool inFrame() const { return m_begun != m_ended; }

private:
    int m_begun = 0;
    int m_ended = 0;
};

}  // namespace engine
