#pragma once

#include <cstddef>

#include <glm/mat4x4.hpp>

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class MeshInstances;
struct GlMesh;

// The sun's depth map: the depth of the nearest caster per texel, read by the lit shader with
// hardware-compared, filtered taps for soft edges.
class ShadowMap {
public:
    explicit ShadowMap(int size = 2048);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool ready() const { return m_fbo != 0 && m_program.id() != 0; }
    int size() const { return m_size; }
    GLuint texture() const { return m_depth; }

    // Binds the map as the target and clears it; Cast draws `count` copies of one caster from the uploaded
    // instances (only their placement counts); End restores the caller's framebuffer and viewport.
    void Begin(const glm::mat4& lightViewProjection);
    void Cast(const GlMesh& mesh, MeshInstances& instances, size_t first, size_t count);
    void End();

private:
    int m_size;
    GLuint m_fbo = 0;
    GLuint m_depth = 0;
    GlProgram m_program;
    GLint m_uMatrix = -1;
    glm::mat4 m_lightViewProjection{1.0f};
    GLint m_previousFbo = 0;
    GLint m_previousViewport[4] = {0, 0, 1, 1};
};

}  // namespace engine
