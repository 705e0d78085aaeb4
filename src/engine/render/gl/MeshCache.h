#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/frontend/MeshShape.h"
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

// The built-in meshes in GL buffers, each shape (MeshShapeFor) built once when first asked for.
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GlMesh& Get(const MeshShape& shape);
    size_t size() const { return m_meshes.size(); }

private:
    static GlMesh Upload(const MeshData& data, bool closed);
    std::unordered_map<std::uint64_t, GlMesh> m_meshes;
};

}  // namespace engine
