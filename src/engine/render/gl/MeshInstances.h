#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl/GlApi.h"

namespace engine {

struct GlMesh;

// What one drawn copy of a mesh carries of its own: where it stands, how its normals turn, its colour and
// glow. Copies of one mesh with one material kind go to the driver in one instanced draw.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normal{1.0f};
    glm::vec4 color{1.0f};  // straight alpha; the shader premultiplies
    glm::vec3 emission{0.0f};
};

// The frame's instances in one stream buffer: filled on the CPU, uploaded once, then drawn in runs. The
// vertex attributes from kFirstAttribute on read it, one step per instance.
class MeshInstances {
public:
    static constexpr GLuint kFirstAttribute = 4;  // model: 4-7, normal matrix: 8-10, colour: 11, emission: 12

    MeshInstances() = default;
    ~MeshInstances();
    MeshInstances(const MeshInstances&) = delete;
    MeshInstances& operator=(const MeshInstances&) = delete;

    // The frame's instances, to fill before Upload (cleared, appended to or resized and written in place).
    std::vector<MeshInstance>& list() { return m_instances; }
    // Sends what was added to the buffer; call once after the last Add and before any Draw.
    void Upload();
    // Draws `count` copies of the mesh from instance `first` on, with the program in use.
    void Draw(const GlMesh& mesh, size_t first, size_t count);

private:
    std::vector<MeshInstance> m_instances;
    GLuint m_buffer = 0;
    size_t m_capacity = 0;  // instances the buffer has room for
};

}  // namespace engine
