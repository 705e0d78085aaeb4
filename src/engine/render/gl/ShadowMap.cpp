/*
 * Renders the depth of casters as the light sees them into a square texture that is later sampled
 * with hardware comparison. The constructor builds the program, texture and framebuffer once; if a
 * step fails the framebuffer id stays or returns to zero, which ready() reports. A pass runs
 * Begin, then Cast for each mesh, then End. Begin keeps the caller's framebuffer and viewport in
 * members for End to put back, so passes cannot nest.
 */
#include "engine/render/gl/ShadowMap.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/MeshInstances.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uMatrix;
void main() {
    gl_Position = uMatrix * (aModel * vec4(aPosition, 1.0));
}
)";

const char* kFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

ShadowMap::ShadowMap(int size) : m_size(size) {
    if (!m_program.Build("shadow", kVertex, kFragment)) return;
    m_uMatrix = m_program.Uniform("uMatrix");
    glGenTextures(1, &m_depth);
    glBindTexture(GL_TEXTURE_2D, m_depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
#if defined(STACKWORKS_GLES)
    // ES 3.0 has no border colour: reads outside the map take its edge texel, so a caster on the very edge
    // can stretch its shadow past the map (the fit covers the whole view, so that is out of sight).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#else
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // outside the map: lit
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // Reads return the comparison instead of the depth: a reference of 0.4 against a stored 0.6
    // passes as lit, while 0.7 fails as shadowed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth, 0);
    // There is no colour attachment, so colour output and reads are switched off before
    // completeness is checked.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("Shadow map framebuffer incomplete; drawing without shadows");
        glDeleteFramebuffers(1, &m_fbo);
        m_fbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

ShadowMap::~ShadowMap() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_depth) glDeleteTextures(1, &m_depth);
}

void ShadowMap::Begin(const glm::mat4& lightViewProjection) {
    m_lightViewProjection = lightViewProjection;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_previousFbo);
    glGetIntegerv(GL_VIEWPORT, m_previousViewport);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_size, m_size);
    // glClear obeys the depth mask, so writes must be on first or the previous pass's depths would
    // survive.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Slope-scaled offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Depth moves back by twice the face's slope plus four of the smallest depth steps: a slope of
    // 0.001 per texel adds 0.002 plus those steps.
    glPolygonOffset(2.0f, 4.0f);
    // Cast binds no program itself and SphereBatch::CastShadows switches to its own, so mesh casts
    // belong before the spheres within a pass.
    m_program.Use();
    glUniformMatrix4fv(m_uMatrix, 1, GL_FALSE, glm::value_ptr(m_lightViewProjection));
}

void ShadowMap::Cast(const GlMesh& mesh, MeshInstances& instances, size_t first, size_t count) {
    // Closed meshes need only their lit side (half the triangles); open ones cast from both.
    if (mesh.closed) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    instances.Draw(mesh, first, count);
}

// The depth test, clockwise front faces and disabled blending stay as Begin set them, so the next
// pass must choose its own.
void ShadowMap::End() {
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previousFbo));
    glViewport(m_previousViewport[0], m_previousViewport[1], m_previousViewport[2], m_previousViewport[3]);
}

}  // namespace engine
