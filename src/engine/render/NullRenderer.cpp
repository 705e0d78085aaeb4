/*
 * BeginFrame and EndFrame only advance two counters, so inFrame() is true from one until the
 * other; drawing does nothing and SaveScreenshot always returns false.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace engine {

void NullRenderer::BeginFrame() {
    ++m_begun;
}

void NullRenderer::DrawScene(const Scene&, const UiDrawRecords&) {}

void NullRenderer::DrawInterface(const UiDrawRecords&) {}

void NullRenderer::EndFrame() {
    ++m_ended;
}

bool NullRenderer::SaveScreenshot(const std::string& file) {
    Log::Info("no screenshot \"{}\": nothing is drawn without a window", file);
    return false;
}

}  // namespace engine
