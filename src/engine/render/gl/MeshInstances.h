#pragma once

#include <cstddef>
#include <span>

#include "engine/render/frontend/SceneDrawList.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

struct GlMesh;

// The frame's instances (MeshInstance, laid out by the scene's front end) in one stream buffer: uploaded
// once, then drawn in runs. The vertex attributes from kFirstAttribute on read it, one step per instance.
class MeshInstances {
public:
    static constexpr GLuint kFirstAttribute = 4;  // model: 4-7, normal matrix: 8-10, colour: 11, emission: 12

    MeshInstances() = default;
    ~MeshInstances();
    MeshInstances(const MeshInstances&) = delete;
    MeshInstances& operator=(const MeshInstances&) = delete;

    // Sends the frame's instances to the buffer; once a camera, before any Draw.
    void Upload(std::span<const MeshInstance> instances);
    // Draws `count` copies of the mesh from instance `first` on, with the program in use.
    void Draw(const GlMesh& mesh, size_t first, size_t count);

private:
    GLuint m_buffer = 0;
    size_t m_capacity = 0;  // instances the buffer has room for
};

}  // namespace engine
