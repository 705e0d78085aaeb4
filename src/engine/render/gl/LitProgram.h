#pragma once

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

// What a LitProgram draws: meshes; meshes with neither vertex colours nor a texture, which pass fewer values
// from their vertices (a CPU rasteriser sets up each one for every triangle on the main thread); or spheres
// each as one eye-facing square (SphereBatch) whose pixels find the sphere's surface themselves.
enum class LitSurface { Mesh, PlainMesh, Sphere };

// The scene's surface shader: the material's colour (times vertex colours and a sprite texture when asked),
// lit by the sun with soft filtered shadows, a sky-and-ground ambient, a gentle highlight and rim, plus
// emission. Meshes are drawn instanced (MeshInstances): each copy brings its placement, colour and emission.
// Writes premultiplied colour, so see-through surfaces blend like the interface does.
class LitProgram {
public:
    explicit LitProgram(LitSurface surface = LitSurface::Mesh);
    bool ready() const { return m_program.id() != 0; }
    void Use() const { m_program.Use(); }

    // Uniform locations.
    GLint viewProjection = -1;
    GLint lightViewProjection = -1;
    GLint useVertexColor = -1;
    GLint useTexture = -1;
    GLint uvRect = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    GLint ambient = -1;
    GLint cameraPosition = -1;
    GLint shadows = -1;
    GLint shadowTexel = -1;
    GLint doubleSided = -1;

    static constexpr int kTextureUnit = 0;
    static constexpr int kShadowUnit = 1;

private:
    GlProgram m_program;
};

}  // namespace engine
