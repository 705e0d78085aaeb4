#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/frontend/Frustum.h"
#include "engine/render/frontend/SceneDrawList.h"
#include "engine/render/frontend/ShadowFit.h"

namespace engine {

class Camera;
class GameObject;
class Light;
class MeshRenderer;
class Scene;
struct UiCanvasRecord;
struct UiDrawRecords;

// The scene's side of drawing, shared by every backend: once a frame it finds what the scene holds to draw
// (cameras, the sun, meshes, scene text), and per camera it culls that to the view, picks each curved
// mesh's detail by its size on screen, fits the sun's view to the casters, lays the meshes out in
// instanced runs and sorts everything see-through (with the interface's world canvases and scene
// particles) back to front, into a SceneDrawList. It draws nothing and needs no graphics context.
class SceneFrontEnd {
public:
    // What the backend offers, which changes what it is asked to draw.
    struct Options {
        int shadowMapSize = 0;  // the sun's map, in texels a side; 0: no shadows
        // How often the sun's map is drawn again, in frames (1: every frame). Between, the camera that drew
        // it reuses it with the sun's view it was drawn from, as long as the sun keeps its direction.
        int shadowEvery = 1;
        bool sphereImpostors = false;  // plain opaque spheres go to SceneDrawList::spheres, not to meshes
        // Whether a texture has see-through pixels (its meshes are then drawn among the see-through things);
        // unset: none has.
        std::function<bool(const std::string&)> translucentTexture;
    };

    void SetOptions(Options options);
    const Options& options() const { return m_options; }

    // Finds what the scene holds to draw, once a frame.
    void Collect(const Scene& scene);
    // The active cameras that draw the world behind the interface: main cameras first, then the others, in
    // tree order within each; and those that draw over it.
    const std::vector<const Camera*>& camerasBehindInterface() const { return m_behind; }
    const std::vector<const Camera*>& camerasOverInterface() const { return m_over; }

    // What Collect found that the camera sees through a viewport `viewportHeight` pixels tall, with the
    // interface's world canvases and scene particles. The list is kept and refilled by the next call.
    const SceneDrawList& Prepare(const UiDrawRecords& interface, const Camera& camera, int viewportHeight);
    const SceneDrawList& list() const { return m_list; }

private:
    struct MeshItem {
        const MeshRenderer* renderer;
        MeshShape mesh;
        MeshShape shadowMesh;  // the same shape, coarse
        glm::mat4 model;
        float depth;
        float radius;
        bool shadowOnly;  // out of view, but it may throw a shadow into it
        bool casts;
    };

    void Walk(const GameObject& object);
    void Gather(const Camera& camera);
    // Takes a plain opaque sphere into the list's spheres; false when it is drawn as a mesh.
    bool AddSphere(const MeshRenderer& r, bool textured, const glm::vec3& scale, const glm::vec3& centre,
                   const glm::vec3& eye, float nearPlane);
    void FitShadows(const Camera& camera);
    // Lays out the instances: the opaque meshes in runs of equal mesh and material, nearest run first and
    // nearest first within each; one copy per see-through mesh; the casters in runs per mesh.
    void LayOutInstances();
    // Groups the opaque items drawn in the colour pass (or, with `shadow`, the casters in the sun's view)
    // into runs of one mesh (and one kind of material for colour) and appends their instances run by run.
    void LayOutRuns(std::vector<MeshRun>& runs, bool shadow);
    void GatherSeeThrough(const UiDrawRecords& interface, const Camera& camera);
    // Whether any of a world canvas's items may show through the camera: off-screen floors' overlays are
    // not drawn at all.
    bool CanvasInView(const UiDrawRecords& interface, const UiCanvasRecord& canvas) const;
    float PixelsPerUnitAt(const glm::vec3& world, const Camera& camera) const;

    Options m_options;
    SceneDrawList m_list;
    Frustum m_frustum;

    // What Collect found.
    std::vector<const MeshRenderer*> m_renderers;
    std::vector<const TextMesh*> m_texts;
    std::vector<const Camera*> m_cameras;  // in tree order
    std::vector<const Camera*> m_behind;
    std::vector<const Camera*> m_over;
    const Light* m_light = nullptr;

    // The sun's map, kept across frames.
    bool m_hasShadows = false;
    long long m_frame = 0;  // counted by Collect
    long long m_shadowFrame = 0;
    const Camera* m_shadowCamera = nullptr;
    glm::vec3 m_shadowDirection{0.0f};
    glm::mat4 m_lightViewProjection{1.0f};

    // Storage for Prepare, kept between frames.
    std::vector<MeshItem> m_opaque;
    std::vector<MeshItem> m_translucent;
    std::vector<SphereDraw> m_shadowSpheres;
    std::vector<BoundingSphere> m_casters;
    static constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);
    std::vector<std::size_t> m_runOf;  // per opaque item, its run in the pass being laid out, or kNoRun
};

}  // namespace engine
