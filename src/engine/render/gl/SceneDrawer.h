#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"
#include "engine/render/UiDraw.h"
#include "engine/render/gl/LitProgram.h"
#include "engine/render/gl/MeshInstances.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SphereBatch.h"
#include "engine/render/gl/TextLayout.h"

namespace engine {

class Camera;
class GameObject;
class InterfaceDrawer;
class Light;
class MeshCache;
class MeshRenderer;
class Scene;
class SkyPass;
class SpriteCache;
class TextDrawer;
class TextMesh;
class UiBatch;
struct GlMesh;
struct SpriteTexture;

// Counts of the last frame, for tests and benchmarks.
struct SceneStats {
    int meshes = 0;     // drawn through cameras (after culling)
    int meshDraws = 0;  // draw calls they took (copies of one mesh and material go together)
    int shadowCasters = 0;
    int triangles = 0;  // of the meshes drawn
    int shadowTriangles = 0;
    int translucent = 0;  // see-through meshes, scene text, particle systems and world canvases
};

// The 3D world through one camera: the sun's shadow map, opaque meshes front to back, then everything
// see-through (meshes, scene text, particles, world-space canvases) back to front.
class SceneDrawer {
public:
    SceneDrawer(MeshCache& meshes, SpriteCache& sprites, UiBatch& batch, TextDrawer& text,
                InterfaceDrawer& interface, FontMetrics& metrics, int shadowMapSize);

    bool ready() const { return m_lit.ready() && m_plain.ready(); }
    // Finds what the scene holds to draw, once a frame: cameras (in tree order), the sun, meshes and scene
    // text.
    void Collect(const Scene& scene);
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    // Finds what Collect found that the camera sees (through a viewport `viewportHeight` pixels tall), with
    // the interface's world canvases and scene particles, and draws the sun's map for it into the map's own
    // target. Called before anything is drawn into the frame: a CPU rasteriser then need not finish the
    // frame's target before it starts on the map.
    void Prepare(const UiDrawRecords& interface, const Camera& camera, int viewportHeight);
    // Draws what Prepare found into the bound framebuffer's current viewport.
    // With `sky`, the sky fills what the opaque scene left empty (over the whole drawable, so letterbox
    // bars are sky too) before anything see-through is drawn.
    struct Sky {
        SkyPass* pass = nullptr;
        Color top;
        Color bottom;
        int drawableWidth = 1;
        int drawableHeight = 1;
    };
    void Draw(const Sky& sky);
    const SceneStats& stats() const { return m_stats; }
    // How often the sun's map is drawn again, in frames (1: every frame). Between, the camera that drew
    // it reuses it with the sun's view it was drawn from, as long as the sun keeps its direction.
    void SetShadowEvery(int frames) { m_shadowEvery = frames < 1 ? 1 : frames; }

private:
    struct MeshItem {
        const MeshRenderer* renderer;
        const GlMesh* mesh;
        const GlMesh* shadowMesh;  // the same shape, coarse
        glm::mat4 model;
        float depth;
        float radius;
        bool shadowOnly;  // out of view, but it may throw a shadow into it
        bool casts;
        size_t instance = 0;  // where its own copy lies in the frame's instances (see-through meshes)
    };
    // Copies of one mesh with one kind of material (the renderer holds the first's), drawn in one call.
    struct MeshRun {
        const GlMesh* mesh;
        const MeshRenderer* renderer;
        size_t first;
        size_t count;
    };
    enum class LateKind { Mesh, Text, Particles, Canvas };
    struct LateItem {
        LateKind kind;
        float depth;
        const MeshItem* mesh = nullptr;
        const TextMesh* text = nullptr;
        const SceneParticlesRecord* particles = nullptr;
        const UiCanvasRecord* canvas = nullptr;
        int order = 0;
    };

    void Walk(const GameObject& object);
    void Gather(const Camera& camera);
    // Takes a plain opaque sphere into the sphere batch; false when it is drawn as a mesh.
    bool AddSphere(const MeshRenderer& r, const SpriteTexture* texture, const glm::vec3& scale,
                   const glm::vec3& centre, const glm::vec3& eye, float nearPlane);
    // Fits the sun's view to the casters, or keeps the map of a recent frame (see SetShadowEvery).
    void FitShadows(const Camera& camera);
    // Lays out the frame's instances: the opaque meshes in runs of equal mesh and material, nearest run
    // first and nearest first within each; one copy per see-through mesh; the casters in runs per mesh.
    void BuildInstances();
    // Groups the opaque items drawn in the colour pass (or, with `shadow`, the casters in the sun's view)
    // into runs of one mesh (and one kind of material for colour) and appends their instances run by run.
    void LayOutRuns(std::vector<MeshRun>& runs, bool shadow);
    void CastShadows();
    void SetLitFrame(const LitProgram& lit, const Camera& camera);
    // Sets the frame's uniforms of both mesh programs; DrawMeshes then picks one per run.
    void BeginMeshes(const Camera& camera);
    void DrawMeshes(const MeshRun& run);
    void DrawText(const TextMesh& text, const Camera& camera);
    void DrawParticles(const SceneParticlesRecord& particles, const Camera& camera);
    // Whether any of a world canvas's items may show through the camera: off-screen floors' overlays are
    // not drawn at all.
    bool CanvasInView(const UiDrawRecords& interface, const UiCanvasRecord& canvas) const;
    // Whether a scene text may show: it has letters, some opacity, and lies at least partly in view.
    bool TextInView(const TextMesh& text) const;
    void DrawCanvas(const UiCanvasRecord& canvas, const Camera& camera);
    float PixelsPerUnitAt(const glm::vec3& world, const Camera& camera) const;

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

    const Light* m_light = nullptr;
    bool m_hasShadows = false;
    bool m_castThisFrame = false;  // the map is drawn this frame (else the last one is reused)
    int m_shadowEvery = 1;
    long long m_frame = 0;  // counted by Collect
    long long m_shadowFrame = 0;
    const Camera* m_shadowCamera = nullptr;
    glm::vec3 m_shadowDirection{0.0f};
    glm::mat4 m_lightViewProjection{1.0f};
    glm::mat4 m_view{1.0f};
    glm::mat4 m_viewProjection{1.0f};
    int m_viewportHeight = 1;
    const UiDrawRecords* m_records = nullptr;  // the interface's, from Prepare to Draw
    const Camera* m_camera = nullptr;          // the camera of Prepare
    SceneStats m_stats;

    std::vector<MeshRenderer*> m_renderers;
    std::vector<TextMesh*> m_texts;
    std::vector<Camera*> m_cameras;
    std::vector<MeshItem> m_opaque;
    std::vector<MeshItem> m_translucent;
    std::vector<LateItem> m_late;
    std::vector<BoundingSphere> m_casters;
    MeshInstances m_instances;
    std::vector<MeshRun> m_opaqueRuns;
    std::vector<MeshRun> m_shadowRuns;
    static constexpr size_t kNoRun = static_cast<size_t>(-1);
    std::vector<size_t> m_runOf;  // per opaque item, its run in the pass being laid out, or kNoRun
    std::vector<TextRun> m_runs;
};

}  // namespace engine
