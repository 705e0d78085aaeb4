#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/render/frontend/MeshShape.h"

namespace engine {

// What the scene hands a backend for one camera: plain records of what to draw, gathered, culled, given
// their detail and sorted by the front end (SceneFrontEnd). A backend uploads and draws them in this order
// and decides nothing about the scene. Materials and strings point at the scene's components and stay valid
// until the scene next changes (the frame they were taken in).

// What one drawn copy of a mesh carries of its own: where it stands, how its normals turn, its colour and
// glow. Copies of one mesh with one material kind go to the driver in one instanced draw. Laid out as a
// backend's instance buffer reads it.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normal{1.0f};
    glm::vec4 color{1.0f};  // straight alpha; the shader premultiplies
    glm::vec3 emission{0.0f};
};

// Copies of one mesh with one kind of material (vertex colours, texture: the first copy's material),
// instances `first` .. `first + count - 1` of the list's.
struct MeshRun {
    MeshShape shape;
    const Material* material = nullptr;
    std::size_t first = 0;
    std::size_t count = 0;
};

// A plain opaque sphere, drawn by a backend that can as one eye-facing square whose pixels find the surface.
struct SphereDraw {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    Color color;
    Color emission;
};

// Text standing in the scene: its object's placement, the string, and how many pixels a world unit at its
// place covers on screen.
struct SceneTextDraw {
    glm::mat4 model{1.0f};
    std::string_view text;
    Color color;
    float size = 1.0f;  // a line's height in world units
    TextAlignment alignment = TextAlignment::Center;
    float pixelsPerUnit = 1.0f;
};

// A world-space canvas of the interface's records in view.
struct SceneCanvasDraw {
    std::uint32_t canvas = 0;  // into UiDrawRecords::canvases
    float pixelsPerUnit = 1.0f;
};

enum class SeeThroughKind : std::uint8_t { Mesh, Text, Particles, Canvas };

// One see-through thing, drawn farthest first.
struct SeeThroughDraw {
    SeeThroughKind kind = SeeThroughKind::Mesh;
    float depth = 0.0f;  // along the camera's view
    // Into the list's translucent runs, texts or canvases, or the interface's scene particles.
    std::uint32_t index = 0;
    std::uint32_t order = 0;  // its place as found, which orders equal depths
};

// The camera's view.
struct SceneViewRecord {
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};  // particles face the camera along these
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    Color background;  // what the sky shows at its top
    int viewportHeight = 1;
};

// The sun (or, without one, a dim default light with no direct part).
struct SceneLightRecord {
    bool present = false;
    glm::vec3 direction{0.3f, -0.8f, 0.5f};
    glm::vec3 color{0.0f};  // times its intensity
    glm::vec3 ambient{0.75f, 0.8f, 0.9f};
};

// The sun's shadow map: whether surfaces take shadows, and whether the map is drawn again this frame (else
// the last one is read, with the sun's view it was drawn from).
struct SceneShadowRecord {
    bool shadows = false;
    bool drawMap = false;
    glm::mat4 lightViewProjection{1.0f};
};

struct SceneDrawList {
    SceneViewRecord view;
    SceneLightRecord light;
    SceneShadowRecord shadow;
    std::vector<MeshInstance> instances;
    std::vector<MeshRun> opaque;       // in order of their nearest copy, nearest first within each
    std::vector<MeshRun> casters;      // into the sun's map (coarse meshes, placements only), with drawMap
    std::vector<MeshRun> translucent;  // one copy each, drawn through seeThrough
    std::vector<SphereDraw> spheres;   // those in view first, then those that only cast a shadow into it
    std::size_t spheresInView = 0;
    std::vector<SceneTextDraw> texts;
    std::vector<SceneCanvasDraw> canvases;
    std::vector<SeeThroughDraw> seeThrough;  // farthest first; equal depths in the order found

    void Clear() {
        instances.clear();
        opaque.clear();
        casters.clear();
        translucent.clear();
        spheres.clear();
        spheresInView = 0;
        texts.clear();
        canvases.clear();
        seeThrough.clear();
    }
};

}  // namespace engine
