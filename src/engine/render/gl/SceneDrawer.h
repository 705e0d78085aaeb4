#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"
#include "engine/render/UiDraw.h"
#include "engine/render/frontend/SceneDrawList.h"
#include "engine/render/gl/LitProgram.h"
#include "engine/render/gl/MeshInstances.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SphereBatch.h"
#include "engine/render/gl/TextLayout.h"

namespace engine {

class InterfaceDrawer;
class MeshCache;
class SkyPass;
class SpriteCache;
class TextDrawer;
class UiBatch;

// Counts of the last frame, for tests and benchmarks.
struct SceneStats {
    int meshes = 0;     // drawn through cameras (after culling)
    int meshDraws = 0;  // draw calls they took (copies of one mesh and material go together)
    int shadowCasters = 0;
    int triangles = 0;  // of the meshes drawn
    int shadowTriangles = 0;
    int translucent = 0;  // see-through meshes, scene text, particle systems and world canvases
};

// Draws one camera's SceneDrawList (from SceneFrontEnd): the sun's shadow map, opaque meshes in the list's
// order, the sky, then everything see-through in the list's order. It decides nothing about the scene.
class SceneDrawer {
public:
    SceneDrawer(MeshCache& meshes, SpriteCache& sprites, UiBatch& batch, TextDrawer& text,
                InterfaceDrawer& interface, FontMetrics& metrics, int shadowMapSize);

    bool ready() const { return m_lit.ready() && m_plain.ready(); }
    // What the front end may ask for: the sun's map's size (0: no map) and spheres drawn as squares.
    int shadowMapSize() const { return m_shadow.ready() ? m_shadow.size() : 0; }
    bool spheresReady() const { return m_spheres.ready(); }

    // Uploads the list's instances and spheres and, when the list asks for it, draws the sun's map into the
    // map's own target. Called before anything is drawn into the frame: a CPU rasteriser then need not
    // finish the frame's target before it starts on the map.
    void Prepare(const SceneDrawList& list);
    // Draws what Prepare uploaded into the bound framebuffer's current viewport, with the interface's records
    // for world canvases and scene particles. With `sky`, the sky fills what the opaque scene left empty
    // (over the whole drawable, so letterbox bars are sky too) before anything see-through is drawn.
    struct Sky {
        SkyPass* pass = nullptr;
        Color top;
        Color bottom;
        int drawableWidth = 1;
        int drawableHeight = 1;
    };
    void Draw(const SceneDrawList& list, const UiDrawRecords& interface, const Sky& sky);
    const SceneStats& stats() const { return m_stats; }

private:
    void CastShadows(const SceneDrawList& list);
    void SetLitFrame(const LitProgram& lit, const SceneDrawList& list);
    // Sets the frame's uniforms of both mesh programs; DrawMeshes then picks one per run.
    void BeginMeshes(const SceneDrawList& list);
    void DrawMeshes(const MeshRun& run);
    void DrawOpaque(const SceneDrawList& list);
    void DrawSky(const Sky& sky);
    void DrawSeeThrough(const SceneDrawList& list, const UiDrawRecords& interface);
    void DrawText(const SceneTextDraw& text);
    void DrawParticles(const SceneParticlesRecord& particles, const UiDrawRecords& interface,
                       const SceneViewRecord& view);

    MeshCache& m_meshes;
    SpriteCache& m_sprites;
    UiBatch& m_batch;
    TextDrawer& m_text;
    InterfaceDrawer& m_interface;
    FontMetrics& m_metrics;
    LitProgram m_lit;
    LitProgram m_plain{LitSurface::PlainMesh};
    const LitProgram* m_using = nullptr;  // the mesh program in use, during the mesh passes
    ShadowMap m_shadow;
    SphereBatch m_spheres;
    MeshInstances m_instances;
    SceneStats m_stats;
    std::vector<TextRun> m_runs;
};

}  // namespace engine
