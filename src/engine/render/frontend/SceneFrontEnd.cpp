#include "engine/render/frontend/SceneFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UiDraw.h"

namespace engine {
namespace {

constexpr float kShadowDistance = 70.0f;  // scene units in front of the camera that get shadows
constexpr float kHalfDiagonal = 0.8660254f;
// How far out of view a caster may stand and still throw its shadow into it (scene units).
constexpr float kShadowReach = 3.0f;
// How far past its rectangle an interface item may draw (text running over its box), as a share of it.
constexpr float kCanvasItemReach = 1.5f;
// A scene text's letters are at most this wide for their line height (to tell when it is out of view).
constexpr float kLetterWidth = 1.0f;
// Radii on screen, in pixels, below which a curved mesh is drawn with fewer vertices.
constexpr float kMediumBelowPixels = 40.0f;
constexpr float kCoarseBelowPixels = 14.0f;
// A rounded box's corners are what its extra vertices draw: their radius on screen picks the detail, and
// under a pixel the box is drawn square (a thin wall's corners are a fraction of a pixel wide).
constexpr float kCornerMediumBelowPixels = 8.0f;
constexpr float kCornerCoarseBelowPixels = 3.0f;
constexpr float kCornerSquareBelowPixels = 0.75f;

glm::vec3 AxisScale(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

MeshDetail DetailFor(float pixels, float medium, float coarse) {
    return pixels < coarse ? MeshDetail::Coarse : pixels < medium ? MeshDetail::Medium : MeshDetail::Full;
}

MeshInstance InstanceOf(const glm::mat4& model, const Material& m) {
    MeshInstance instance;
    instance.model = model;
    instance.normal = glm::transpose(glm::inverse(glm::mat3(model)));
    instance.color = {m.color.r, m.color.g, m.color.b, m.color.a};
    instance.emission = {m.emission.r, m.emission.g, m.emission.b};
    return instance;
}

bool SameMaterialKind(const Material& a, const Material& b) {
    return a.vertexColors == b.vertexColors && a.texture == b.texture;
}

bool Visible(unsigned mask, int layer) {
    return (mask & (1u << (layer & 31))) != 0;
}

}  // namespace

void SceneFrontEnd::SetOptions(Options options) {
    m_options = std::move(options);
    m_options.shadowEvery = std::max(1, m_options.shadowEvery);
    m_hasShadows = false;
}

void SceneFrontEnd::Walk(const GameObject& object) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    for (const auto& owned : object.components()) {
        const Component* c = owned.get();
        if (c->IsDestroyed() || !c->enabled()) continue;
        const std::type_info& type = typeid(*c);
        if (type == typeid(MeshRenderer)) {
            m_renderers.push_back(static_cast<const MeshRenderer*>(c));
        } else if (type == typeid(TextMesh)) {
            m_texts.push_back(static_cast<const TextMesh*>(c));
        } else if (type == typeid(Camera)) {
            m_cameras.push_back(static_cast<const Camera*>(c));
        } else if (type == typeid(Light)) {
            if (!m_light) m_light = static_cast<const Light*>(c);
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i)
        Walk(*object.GetChild(i));
}

void SceneFrontEnd::Collect(const Scene& scene) {
    ++m_frame;
    m_renderers.clear();
    m_texts.clear();
    m_cameras.clear();
    m_light = nullptr;
    for (size_t i = 0; i < scene.rootCount(); ++i)
        Walk(*scene.GetRoot(i));
    m_behind.clear();
    m_over.clear();
    for (int pass = 0; pass < 2; ++pass) {
        for (const Camera* camera : m_cameras) {
            if (camera->isActiveAndEnabled() && !camera->overInterface() && camera->isMain() == (pass == 0))
                m_behind.push_back(camera);
        }
    }
    for (const Camera* camera : m_cameras) {
        if (camera->isActiveAndEnabled() && camera->overInterface()) m_over.push_back(camera);
    }
}

const SceneDrawList& SceneFrontEnd::Prepare(const UiDrawRecords& interface, const Camera& camera,
                                            int viewportHeight) {
    m_list.Clear();
    SceneViewRecord& view = m_list.view;
    view.viewportHeight = std::max(1, viewportHeight);
    view.view = camera.viewMatrix();
    view.viewProjection = camera.projectionMatrix() * view.view;
    const Transform& placement = camera.transform();
    view.eye = placement.position();
    view.right = placement.right();
    view.up = placement.up();
    view.background = camera.backgroundColor();
    m_frustum = Frustum(view.viewProjection);
    SceneLightRecord& light = m_list.light;
    light = {};
    if (m_light) {
        light.present = true;
        light.direction = m_light->transform().forward();
        const Color& c = m_light->color;
        light.color = glm::vec3(c.r, c.g, c.b) * m_light->intensity;
        light.ambient = glm::vec3(m_light->ambient.r, m_light->ambient.g, m_light->ambient.b);
    }
    Gather(camera);
    FitShadows(camera);
    LayOutInstances();
    GatherSeeThrough(interface, camera);
    return m_list;
}

void SceneFrontEnd::Gather(const Camera& camera) {
    m_opaque.clear();
    m_translucent.clear();
    m_casters.clear();
    m_shadowSpheres.clear();
    const unsigned mask = camera.cullingMask();
    const float pixelsPerUnit = static_cast<float>(m_list.view.viewportHeight) /
                                (2.0f * std::tan(glm::radians(camera.fieldOfView()) * 0.5f));
    const glm::vec3 eye = camera.transform().position();
    for (const MeshRenderer* r : m_renderers) {
        if (!Visible(mask, r->gameObject().layer())) continue;
        MeshItem item;
        item.renderer = r;
        item.model = r->transform().localToWorldMatrix();
        const glm::vec3 scale = AxisScale(item.model);
        const bool textured = !r->material.texture.empty();
        const bool seeThroughTexture =
            textured && m_options.translucentTexture && m_options.translucentTexture(r->material.texture);
        const glm::vec3 centre = glm::vec3(item.model[3]);
        if (AddSphere(*r, textured, scale, centre, eye, camera.nearClipPlane())) continue;
        item.radius = kHalfDiagonal * std::max({scale.x, scale.y, scale.z});
        item.depth = (m_list.view.view * glm::vec4(centre, 1.0f)).z;
        const float pixelsPerUnitHere = pixelsPerUnit / std::max(item.depth, camera.nearClipPlane());
        MeshDetail detail =
            DetailFor(item.radius * pixelsPerUnitHere, kMediumBelowPixels, kCoarseBelowPixels);
        float corner = r->cornerRadius;
        if (r->mesh == PrimitiveMesh::RoundedBox) {
            const float cornerPixels =
                std::clamp(corner, 0.0f, 0.5f) * std::min({scale.x, scale.y, scale.z}) * pixelsPerUnitHere;
            detail = DetailFor(cornerPixels, kCornerMediumBelowPixels, kCornerCoarseBelowPixels);
            if (cornerPixels < kCornerSquareBelowPixels) corner = 0.0f;
        }
        item.mesh = MeshShapeFor(r->mesh, corner, scale, detail);
        // The sun's map has far fewer texels per unit than the screen has pixels.
        item.shadowMesh = MeshShapeFor(r->mesh, corner, scale, MeshDetail::Coarse);
        const bool translucent = r->material.color.a < 0.999f || seeThroughTexture;
        // Planes are grounds and floors: they take shadows but throw none, which also keeps the sun's view
        // tight around what stands on them.
        item.casts = !translucent && r->material.color.a > 0.0f && r->mesh != PrimitiveMesh::Plane;
        item.shadowOnly = !m_frustum.Touches(centre, item.radius);
        // Far out of view, its shadow falls out of view too.
        if (item.casts && item.shadowOnly) item.casts = m_frustum.Touches(centre, item.radius + kShadowReach);
        if (item.casts) m_casters.push_back({centre, item.radius});
        if (item.shadowOnly && (translucent || !item.casts)) continue;
        (translucent ? m_translucent : m_opaque).push_back(item);
    }
    std::sort(m_opaque.begin(), m_opaque.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
    m_list.spheresInView = m_list.spheres.size();
    m_list.spheres.insert(m_list.spheres.end(), m_shadowSpheres.begin(), m_shadowSpheres.end());
}

bool SceneFrontEnd::AddSphere(const MeshRenderer& r, bool textured, const glm::vec3& scale,
                              const glm::vec3& centre, const glm::vec3& eye, float nearPlane) {
    // Round, plain and opaque, seen from well outside: its square lies wholly in front of the eye.
    const Material& m = r.material;
    if (r.mesh != PrimitiveMesh::Sphere || textured || m.vertexColors || m.color.a < 0.999f ||
        !m_options.sphereImpostors)
        return false;
    const float radius = 0.5f * scale.x;
    if (std::abs(scale.y - scale.x) > 1e-3f * scale.x || std::abs(scale.z - scale.x) > 1e-3f * scale.x ||
        glm::length(centre - eye) < 2.0f * radius + nearPlane)
        return false;
    const bool inView = m_frustum.Touches(centre, radius);
    if (!inView && !m_frustum.Touches(centre, radius + kShadowReach)) return true;
    (inView ? m_list.spheres : m_shadowSpheres).push_back({centre, radius, m.color, m.emission});
    m_casters.push_back({centre, radius});
    return true;
}

void SceneFrontEnd::FitShadows(const Camera& camera) {
    bool drawMap = false;
    if (!m_light || m_options.shadowMapSize <= 0) {
        m_hasShadows = false;
    } else {
        const glm::vec3 direction = m_list.light.direction;
        const bool reuse = m_hasShadows && m_shadowCamera == &camera && direction == m_shadowDirection &&
                           m_frame - m_shadowFrame < m_options.shadowEvery;
        if (!reuse) {
            m_hasShadows = FitLightView(direction, m_list.view.viewProjection,
                                        std::min(kShadowDistance, camera.farClipPlane()),
                                        camera.farClipPlane() - camera.nearClipPlane(), m_casters,
                                        m_options.shadowMapSize, m_lightViewProjection);
            drawMap = m_hasShadows;
            m_shadowCamera = &camera;
            m_shadowDirection = direction;
            m_shadowFrame = m_frame;
        }
    }
    m_list.shadow = {m_hasShadows, drawMap, m_lightViewProjection};
}

void SceneFrontEnd::LayOutRuns(std::vector<MeshRun>& runs, bool shadow) {
    const Frustum sun = shadow ? Frustum(m_lightViewProjection) : Frustum();
    // The mesh an opaque item is drawn with in this pass, or none.
    auto meshOf = [&](const MeshItem& item) -> const MeshShape* {
        if (!shadow) return item.shadowOnly ? nullptr : &item.mesh;
        const bool inSun = item.casts && sun.Touches(glm::vec3(item.model[3]), item.radius);
        return inSun ? &item.shadowMesh : nullptr;
    };
    runs.clear();
    m_runOf.assign(m_opaque.size(), kNoRun);
    for (size_t i = 0; i < m_opaque.size(); ++i) {
        const MeshItem& item = m_opaque[i];
        const MeshShape* mesh = meshOf(item);
        if (!mesh) continue;
        size_t r = 0;
        // The sun's pass reads only placements, so its runs need not share a material.
        while (r < runs.size() && !(runs[r].shape == *mesh &&
                                    (shadow || SameMaterialKind(*runs[r].material, item.renderer->material))))
            ++r;
        if (r == runs.size()) runs.push_back({*mesh, &item.renderer->material, 0, 0});
        ++runs[r].count;
        m_runOf[i] = r;
    }
    std::vector<MeshInstance>& list = m_list.instances;
    size_t first = list.size();
    for (MeshRun& run : runs) {
        run.first = first;
        first += run.count;
        run.count = 0;
    }
    list.resize(first);
    for (size_t i = 0; i < m_opaque.size(); ++i) {
        if (m_runOf[i] == kNoRun) continue;
        const MeshItem& item = m_opaque[i];
        MeshRun& run = runs[m_runOf[i]];
        MeshInstance& instance = list[run.first + run.count++];
        if (shadow) {
            instance.model = item.model;
        } else {
            instance = InstanceOf(item.model, item.renderer->material);
        }
    }
}

void SceneFrontEnd::LayOutInstances() {
    // Opaque: runs in order of their nearest member, so the nearest surfaces still go down first.
    LayOutRuns(m_list.opaque, false);
    // See-through: one copy each, drawn one by one back to front.
    for (const MeshItem& item : m_translucent) {
        m_list.translucent.push_back({item.mesh, &item.renderer->material, m_list.instances.size(), 1});
        m_list.instances.push_back(InstanceOf(item.model, item.renderer->material));
    }
    // Casters inside the sun's view, in runs per coarse mesh.
    if (m_list.shadow.drawMap) LayOutRuns(m_list.casters, true);
}

float SceneFrontEnd::PixelsPerUnitAt(const glm::vec3& world, const Camera& camera) const {
    const float depth = std::max((m_list.view.view * glm::vec4(world, 1.0f)).z, camera.nearClipPlane());
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    return static_cast<float>(m_list.view.viewportHeight) / (2.0f * tanHalf * depth);
}

bool SceneFrontEnd::CanvasInView(const UiDrawRecords& interface, const UiCanvasRecord& canvas) const {
    for (std::uint32_t i = canvas.firstItem; i < canvas.firstItem + canvas.itemCount; ++i) {
        const UiDrawRecord& item = interface.items[i];
        // Particles reach beyond their object's rectangle by however far they fly.
        if (item.kind == UiDrawKind::Particles) return true;
        const glm::vec3 centre = glm::vec3(item.matrix * glm::vec4(item.rect.center(), 0.0f, 1.0f));
        const float radius =
            glm::length(glm::vec3(item.matrix * glm::vec4(item.rect.size * 0.5f, 0.0f, 0.0f)));
        if (m_frustum.Touches(centre, radius * kCanvasItemReach)) return true;
    }
    return false;
}

void SceneFrontEnd::GatherSeeThrough(const UiDrawRecords& interface, const Camera& camera) {
    const glm::mat4& view = m_list.view.view;
    auto depthOf = [&](const glm::vec3& world) { return (view * glm::vec4(world, 1.0f)).z; };
    auto add = [&](SeeThroughKind kind, float depth, size_t index) {
        const auto order = static_cast<std::uint32_t>(m_list.seeThrough.size());
        m_list.seeThrough.push_back({kind, depth, static_cast<std::uint32_t>(index), order});
    };
    for (size_t i = 0; i < m_translucent.size(); ++i)
        add(SeeThroughKind::Mesh, m_translucent[i].depth, i);
    const unsigned mask = camera.cullingMask();
    for (const TextMesh* t : m_texts) {
        if (!Visible(mask, t->gameObject().layer()) || t->text.empty() || t->size <= 0.0f ||
            t->color.a <= 0.002f)
            continue;
        const glm::mat4 model = t->transform().localToWorldMatrix();
        // Wide enough for the whole line on either side of its anchor, counting every byte as a letter.
        const float line =
            t->size * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1]))});
        const float reach = line * (kLetterWidth * static_cast<float>(t->text.size()) + 1.0f);
        if (!m_frustum.Touches(glm::vec3(model[3]), reach)) continue;
        const float pixelsPerUnit =
            PixelsPerUnitAt(glm::vec3(model[3]), camera) * glm::length(glm::vec3(model[0]));
        add(SeeThroughKind::Text, depthOf(t->transform().position()), m_list.texts.size());
        m_list.texts.push_back({model, t->text, t->color, t->size, t->alignment, pixelsPerUnit});
    }
    for (size_t i = 0; i < interface.sceneParticles.size(); ++i) {
        const SceneParticlesRecord& p = interface.sceneParticles[i];
        if (!Visible(mask, p.layer) || p.count == 0) continue;
        add(SeeThroughKind::Particles, depthOf(p.position), i);
    }
    for (size_t i = 0; i < interface.canvases.size(); ++i) {
        const UiCanvasRecord& c = interface.canvases[i];
        if (c.space != UiCanvasSpace::World || !Visible(mask, c.layer) || !CanvasInView(interface, c))
            continue;
        add(SeeThroughKind::Canvas, depthOf(c.position), m_list.canvases.size());
        m_list.canvases.push_back(
            {static_cast<std::uint32_t>(i), PixelsPerUnitAt(glm::vec3(c.canvasToWorld[3]), camera)});
    }
    // Farthest first; equal depths keep the order found (a sort with no buffer from the heap).
    std::sort(m_list.seeThrough.begin(), m_list.seeThrough.end(),
              [](const SeeThroughDraw& a, const SeeThroughDraw& b) {
                  return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
              });
}

}  // namespace engine
