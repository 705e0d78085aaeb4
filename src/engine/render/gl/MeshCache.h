#pragma once

#include <cstdint>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/MeshBuilder.h"

namespace engine {

// A mesh in GL buffers, ready to draw as indexed triangles.
struct GlMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    bool closed = true;  // planes and quads have no back; they are drawn from both sides
};

// How finely a curved mesh is built: small on screen (and in the sun's low-resolution view) a coarse mesh
// looks the same and costs a fraction of the vertices, which a CPU rasteriser pays on the main thread.
enum class MeshDetail { Full, Medium, Coarse };

// The built-in meshes, built once per detail. Rounded boxes and capsules depend on the object's scale (their
// corners stay round), so they are kept per rounded shape, with the radii rounded to 1/128 so that objects of
// one kind share one mesh.
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GlMesh& Get(PrimitiveMesh mesh, float cornerRadius, const glm::vec3& scale,
                      MeshDetail detail = MeshDetail::Full);
    size_t size() const { return m_meshes.size(); }

private:
    static GlMesh Upload(const MeshData& data, bool closed);
    std::unordered_map<std::uint64_t, GlMesh> m_meshes;
};

}  // namespace engine
