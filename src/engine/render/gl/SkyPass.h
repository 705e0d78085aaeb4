#pragma once

#include "engine/core/Color.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

// The sky: a vertical gradient over the drawable, finely dithered so the long soft ramp shows no bands.
// Drawn after the opaque scene with the depth test, it only fills what the scene left empty.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool ready() const { return m_program.id() != 0; }
    // Fills the current viewport (where the depth buffer is still clear when `behindScene`), `top` at the
    // drawable's upper edge and `bottom` at its lower one.
    void Draw(const Color& top, const Color& bottom, int drawableHeight, bool behindScene);

    // The art's sky: #6EC6F5 at the top to #D9F1FF at the bottom.
    static constexpr Color kTop{0.431f, 0.776f, 0.961f, 1.0f};
    static constexpr Color kBottom{0.851f, 0.945f, 1.0f, 1.0f};
    // The bottom colour for a sky whose top is a camera's background: the same lightening as the art's.
    static Color BottomFor(const Color& top);

private:
    GlProgram m_program;
    GLint m_uTop = -1;
    GLint m_uBottom = -1;
    GLint m_uHeight = -1;
    GLuint m_vao = 0;
};

}  // namespace engine
