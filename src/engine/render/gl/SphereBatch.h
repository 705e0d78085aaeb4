#pragma once

#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/frontend/SceneDrawList.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/LitProgram.h"

namespace engine {

// Plain opaque spheres, each one square facing the eye (and one facing the sun in the shadow map) whose
// pixels find the surface themselves: a whole pile of balls is two draws and a few hundred triangles
// instead of hundreds of draws of hundreds of triangles each, which a CPU rasteriser pays on the main
// thread; and the outline is round at any size.
class SphereBatch {
public:
    SphereBatch();
    ~SphereBatch();
    SphereBatch(const SphereBatch&) = delete;
    SphereBatch& operator=(const SphereBatch&) = delete;

    bool ready() const { return m_lit.ready() && m_shadowProgram.id() != 0; }
    // The surface program, for the frame's uniforms (which it shares with the meshes' one).
    const LitProgram& lit() const { return m_lit; }

    // Sends the spheres to the GPU, once a camera: the first `inView` are drawn, the rest go into the shadow
    // map only.
    void Upload(std::span<const SphereDraw> spheres, size_t inView);
    size_t inView() const { return m_inView; }
    size_t size() const { return m_count; }
    // Into the shadow map being drawn (ShadowMap::Begin), with the sun's view and direction.
    void CastShadows(const glm::mat4& lightViewProjection, const glm::vec3& lightDirection);
    // With lit() in use and its frame uniforms set.
    void Draw();

private:
    struct Vertex {
        float sphere[4];
        float corner[2];
        float color[4];
        float emission[3];
    };

    LitProgram m_lit;
    GlProgram m_shadowProgram;
    GLint m_shadowMatrix = -1;
    GLint m_shadowRight = -1;
    GLint m_shadowUp = -1;
    GLuint m_vao = 0;
    GLuint m_vbo = 0;
    GLuint m_ibo = 0;
    size_t m_indexCapacity = 0;  // spheres the index buffer holds squares for
    size_t m_count = 0;
    size_t m_inView = 0;
    std::vector<Vertex> m_vertices;
};

}  // namespace engine
