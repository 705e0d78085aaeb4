#include "engine/render/gl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/InterfaceDrawer.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/SkyPass.h"
#include "engine/render/gl/SpriteCache.h"
#include "engine/render/gl/TextDrawer.h"
#include "engine/render/gl/UiBatch.h"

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

// Whether a sphere is at least partly inside the view volume (planes from the view-projection's rows).
bool InFrustum(const glm::mat4& vp, const glm::vec3& c, float radius) {
    const glm::mat4 t = glm::transpose(vp);
    const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                 t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (const glm::vec4& p : planes) {
        const float len = glm::length(glm::vec3(p));
        if (len <= 0.0f) continue;
        if ((glm::dot(glm::vec3(p), c) + p.w) / len < -radius) return false;
    }
    return true;
}

MeshDetail DetailFor(float pixels, float medium, float coarse) {
    return pixels < coarse ? MeshDetail::Coarse : pixels < medium ? MeshDetail::Medium : MeshDetail::Full;
}

bool Translucent(const MeshRenderer& r, const SpriteTexture* texture) {
    return r.material.color.a < 0.999f || (texture && texture->translucent);
}

}  // namespace

SceneDrawer::SceneDrawer(MeshCache& meshes, SpriteCache& sprites, UiBatch& batch, TextDrawer& text,
                         InterfaceDrawer& interface, FontMetrics& metrics, int shadowMapSize)
    : m_meshes(meshes),
      m_sprites(sprites),
      m_batch(batch),
      m_text(text),
      m_interface(interface),
      m_metrics(metrics),
      m_shadow(shadowMapSize) {
    m_runs.resize(1);
}

void SceneDrawer::Walk(const GameObject& object) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (c->IsDestroyed() || !c->enabled()) continue;
        const std::type_info& type = typeid(*c);
        if (type == typeid(MeshRenderer)) {
            m_renderers.push_back(static_cast<MeshRenderer*>(c));
        } else if (type == typeid(TextMesh)) {
            m_texts.push_back(static_cast<TextMesh*>(c));
        } else if (type == typeid(Camera)) {
            m_cameras.push_back(static_cast<Camera*>(c));
        } else if (type == typeid(Light)) {
            if (!m_light) m_light = static_cast<Light*>(c);
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i)
        Walk(*object.GetChild(i));
}

void SceneDrawer::Collect(const Scene& scene) {
    ++m_frame;
    m_renderers.clear();
    m_texts.clear();
    m_cameras.clear();
    m_light = nullptr;
    for (size_t i = 0; i < scene.rootCount(); ++i)
        Walk(*scene.GetRoot(i));
}

void SceneDrawer::Gather(const Camera& camera) {
    m_opaque.clear();
    m_translucent.clear();
    m_casters.clear();
    m_spheres.Clear();
    const unsigned mask = camera.cullingMask();
    const float pixelsPerUnit =
        static_cast<float>(m_viewportHeight) / (2.0f * std::tan(glm::radians(camera.fieldOfView()) * 0.5f));
    const glm::vec3 eye = camera.transform().position();
    for (const MeshRenderer* r : m_renderers) {
        if (!(mask & (1u << (r->gameObject().layer() & 31)))) continue;
        MeshItem item;
        item.renderer = r;
        item.model = r->transform().localToWorldMatrix();
        const glm::vec3 scale = AxisScale(item.model);
        const SpriteTexture* texture =
            r->material.texture.empty() ? nullptr : &m_sprites.Get(r->material.texture);
        const glm::vec3 centre = glm::vec3(item.model[3]);
        if (AddSphere(*r, texture, scale, centre, eye, camera.nearClipPlane())) continue;
        item.radius = kHalfDiagonal * std::max({scale.x, scale.y, scale.z});
        item.depth = (m_view * glm::vec4(centre, 1.0f)).z;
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
        item.mesh = &m_meshes.Get(r->mesh, corner, scale, detail);
        // The sun's map has far fewer texels per unit than the screen has pixels.
        item.shadowMesh = &m_meshes.Get(r->mesh, corner, scale, MeshDetail::Coarse);
        const bool translucent = Translucent(*r, texture);
        // Planes are grounds and floors: they take shadows but throw none, which also keeps the sun's view
        // tight around what stands on them.
        item.casts = !translucent && r->material.color.a > 0.0f && r->mesh != PrimitiveMesh::Plane;
        item.shadowOnly = !InFrustum(m_viewProjection, centre, item.radius);
        // Far out of view, its shadow falls out of view too.
        if (item.casts && item.shadowOnly)
            item.casts = InFrustum(m_viewProjection, centre, item.radius + kShadowReach);
        if (item.casts) m_casters.push_back({centre, item.radius});
        if (item.shadowOnly && (translucent || !item.casts)) continue;
        (translucent ? m_translucent : m_opaque).push_back(item);
    }
    std::sort(m_opaque.begin(), m_opaque.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
    m_spheres.Upload();
}

bool SceneDrawer::AddSphere(const MeshRenderer& r, const SpriteTexture* texture, const glm::vec3& scale,
                            const glm::vec3& centre, const glm::vec3& eye, float nearPlane) {
    // Round, plain and opaque, seen from well outside: its square lies wholly in front of the eye.
    const Material& m = r.material;
    if (r.mesh != PrimitiveMesh::Sphere || texture || m.vertexColors || Translucent(r, nullptr) ||
        !m_spheres.ready())
        return false;
    const float radius = 0.5f * scale.x;
    if (std::abs(scale.y - scale.x) > 1e-3f * scale.x || std::abs(scale.z - scale.x) > 1e-3f * scale.x ||
        glm::length(centre - eye) < 2.0f * radius + nearPlane)
        return false;
    bool inView = InFrustum(m_viewProjection, centre, radius);
    if (!inView && !InFrustum(m_viewProjection, centre, radius + kShadowReach)) return true;
    m_spheres.Add(centre, radius, m.color, m.emission, inView);
    m_casters.push_back({centre, radius});
    return true;
}

void SceneDrawer::FitShadows(const Camera& camera) {
    m_castThisFrame = false;
    if (!m_light || !m_shadow.ready()) {
        m_hasShadows = false;
        return;
    }
    const glm::vec3 direction = m_light->transform().forward();
    if (m_hasShadows && m_shadowCamera == &camera && direction == m_shadowDirection &&
        m_frame - m_shadowFrame < m_shadowEvery)
        return;
    m_hasShadows = FitLightView(direction, m_viewProjection, std::min(kShadowDistance, camera.farClipPlane()),
                                camera.farClipPlane() - camera.nearClipPlane(), m_casters, m_shadow.size(),
                                m_lightViewProjection);
    m_castThisFrame = m_hasShadows;
    m_shadowCamera = &camera;
    m_shadowDirection = direction;
    m_shadowFrame = m_frame;
}

namespace {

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

}  // namespace

void SceneDrawer::LayOutRuns(std::vector<MeshRun>& runs, bool shadow) {
    // The mesh an opaque item is drawn with in this pass, or none.
    auto meshOf = [&](const MeshItem& item) -> const GlMesh* {
        if (!shadow) return item.shadowOnly ? nullptr : item.mesh;
        const bool inSun =
            item.casts && InFrustum(m_lightViewProjection, glm::vec3(item.model[3]), item.radius);
        return inSun ? item.shadowMesh : nullptr;
    };
    runs.clear();
    m_runOf.assign(m_opaque.size(), kNoRun);
    for (size_t i = 0; i < m_opaque.size(); ++i) {
        const MeshItem& item = m_opaque[i];
        const GlMesh* mesh = meshOf(item);
        if (!mesh) continue;
        size_t r = 0;
        // The sun's pass reads only placements, so its runs need not share a material.
        while (r < runs.size() &&
               !(runs[r].mesh == mesh &&
                 (shadow || SameMaterialKind(runs[r].renderer->material, item.renderer->material))))
            ++r;
        if (r == runs.size()) runs.push_back({mesh, item.renderer, 0, 0});
        ++runs[r].count;
        m_runOf[i] = r;
    }
    std::vector<MeshInstance>& list = m_instances.list();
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

void SceneDrawer::BuildInstances() {
    std::vector<MeshInstance>& list = m_instances.list();
    list.clear();
    // Opaque: runs in order of their nearest member, so the nearest surfaces still go down first.
    LayOutRuns(m_opaqueRuns, false);
    // See-through: one copy each, drawn one by one back to front.
    for (MeshItem& item : m_translucent) {
        item.instance = list.size();
        list.push_back(InstanceOf(item.model, item.renderer->material));
    }
    // Casters inside the sun's view, in runs per coarse mesh.
    if (m_castThisFrame) {
        LayOutRuns(m_shadowRuns, true);
    } else {
        m_shadowRuns.clear();
    }
    m_instances.Upload();
}

void SceneDrawer::CastShadows() {
    if (!m_castThisFrame) return;
    m_shadow.Begin(m_lightViewProjection);
    for (const MeshRun& run : m_shadowRuns) {
        m_shadow.Cast(*run.mesh, m_instances, run.first, run.count);
        m_stats.shadowCasters += static_cast<int>(run.count);
        m_stats.shadowTriangles += static_cast<int>(run.count) * run.mesh->indexCount / 3;
    }
    m_spheres.CastShadows(m_lightViewProjection, m_light->transform().forward());
    m_stats.shadowCasters += static_cast<int>(m_spheres.size());
    m_stats.shadowTriangles += static_cast<int>(m_spheres.size());
    m_shadow.End();
}

void SceneDrawer::SetLitFrame(const LitProgram& lit, const Camera& camera) {
    lit.Use();
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(m_viewProjection));
    glUniformMatrix4fv(lit.lightViewProjection, 1, GL_FALSE, glm::value_ptr(m_lightViewProjection));
    glm::vec3 direction{0.3f, -0.8f, 0.5f};
    glm::vec3 color{0.0f};
    glm::vec3 ambient{0.75f, 0.8f, 0.9f};
    if (m_light) {
        direction = m_light->transform().forward();
        const Color& c = m_light->color;
        color = glm::vec3(c.r, c.g, c.b) * m_light->intensity;
        ambient = glm::vec3(m_light->ambient.r, m_light->ambient.g, m_light->ambient.b);
    }
    glUniform3fv(lit.lightDirection, 1, glm::value_ptr(direction));
    glUniform3fv(lit.lightColor, 1, glm::value_ptr(color));
    glUniform3fv(lit.ambient, 1, glm::value_ptr(ambient));
    const glm::vec3 eye = camera.transform().position();
    glUniform3fv(lit.cameraPosition, 1, glm::value_ptr(eye));
    glUniform1i(lit.shadows, m_hasShadows ? 1 : 0);
    glUniform1f(lit.shadowTexel, 1.0f / static_cast<float>(m_shadow.size()));
    glActiveTexture(GL_TEXTURE0 + LitProgram::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, m_shadow.texture());
    glActiveTexture(GL_TEXTURE0);
}

void SceneDrawer::BeginMeshes(const Camera& camera) {
    SetLitFrame(m_plain, camera);
    SetLitFrame(m_lit, camera);
    m_using = &m_lit;
}

void SceneDrawer::DrawMeshes(const MeshRun& run) {
    const Material& m = run.renderer->material;
    const bool plain = !m.vertexColors && m.texture.empty();
    const LitProgram& lit = plain ? m_plain : m_lit;
    if (m_using != &lit) {
        lit.Use();
        m_using = &lit;
    }
    if (!plain) {
        glUniform1i(lit.useVertexColor, m.vertexColors ? 1 : 0);
        // Looked up again: sprites loaded since Gather may have moved the shared texture's contents.
        const SpriteTexture* texture = m.texture.empty() ? nullptr : &m_sprites.Get(m.texture);
        glUniform1i(lit.useTexture, texture ? 1 : 0);
        if (texture) {
            m_sprites.Prepare();
            glBindTexture(GL_TEXTURE_2D, texture->texture);
            glUniform4f(lit.uvRect, texture->uv0.x, texture->uv0.y, texture->uv1.x - texture->uv0.x,
                        texture->uv1.y - texture->uv0.y);
        }
    }
    const bool closed = run.mesh->closed;
    glUniform1i(lit.doubleSided, closed ? 0 : 1);
    if (closed) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    m_instances.Draw(*run.mesh, run.first, run.count);
    ++m_stats.meshDraws;
    m_stats.meshes += static_cast<int>(run.count);
    m_stats.triangles += static_cast<int>(run.count) * run.mesh->indexCount / 3;
}

float SceneDrawer::PixelsPerUnitAt(const glm::vec3& world, const Camera& camera) const {
    const float depth = std::max((m_view * glm::vec4(world, 1.0f)).z, camera.nearClipPlane());
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    return static_cast<float>(m_viewportHeight) / (2.0f * tanHalf * depth);
}

void SceneDrawer::DrawText(const TextMesh& text, const Camera& camera) {
    if (text.text.empty() || text.size <= 0.0f) return;
    const glm::mat4 model = text.transform().localToWorldMatrix();
    m_runs[0].text.assign(text.text);
    m_runs[0].color = text.color;
    TextStyle style;
    style.fontSize = text.size / std::max(m_metrics.LineHeight(), 0.1f);
    style.anchor = text.alignment == TextAlignment::Left    ? TextAnchor::MiddleLeft
                   : text.alignment == TextAlignment::Right ? TextAnchor::MiddleRight
                                                            : TextAnchor::MiddleCenter;
    style.pixelsPerUnit = PixelsPerUnitAt(glm::vec3(model[3]), camera) * glm::length(glm::vec3(model[0]));
    style.shadow = TextDrawer::WantsShadow(text.color);
    DrawSpace space;
    space.objectToWorld = model;
    m_text.Draw(m_runs, Rect{}, style, space);
}

void SceneDrawer::DrawParticles(const SceneParticlesRecord& particles, const Camera& camera) {
    if (particles.count == 0) return;
    const SpriteTexture& sprite =
        particles.sprite.empty() ? m_sprites.Dot() : m_sprites.Get(particles.sprite);
    m_batch.SetTexture(sprite.texture);
    const Transform& cam = camera.transform();
    const glm::vec3 right = cam.right();
    const glm::vec3 up = cam.up();
    ConvexPolygon quad;
    quad.count = 4;
    for (const ParticleQuad& p : m_records->QuadsOf(particles.first, particles.count)) {
        const glm::vec3& c = p.centre;
        const float h = p.size * 0.5f;
        if (h <= 0.0f) continue;
        quad.points[0] = {c - right * h - up * h, {sprite.uv0.x, sprite.uv0.y}};
        quad.points[1] = {c + right * h - up * h, {sprite.uv1.x, sprite.uv0.y}};
        quad.points[2] = {c + right * h + up * h, {sprite.uv1.x, sprite.uv1.y}};
        quad.points[3] = {c - right * h + up * h, {sprite.uv0.x, sprite.uv1.y}};
        m_batch.AddWorld(quad, PackColor(p.color));
    }
}

bool SceneDrawer::TextInView(const TextMesh& text) const {
    if (text.text.empty() || text.size <= 0.0f || text.color.a <= 0.002f) return false;
    const glm::mat4 model = text.transform().localToWorldMatrix();
    // Wide enough for the whole line on either side of its anchor, counting every byte as a letter.
    const float line =
        text.size * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1]))});
    const float reach = line * (kLetterWidth * static_cast<float>(text.text.size()) + 1.0f);
    return InFrustum(m_viewProjection, glm::vec3(model[3]), reach);
}

bool SceneDrawer::CanvasInView(const UiDrawRecords& interface, const UiCanvasRecord& canvas) const {
    for (std::uint32_t i = canvas.firstItem; i < canvas.firstItem + canvas.itemCount; ++i) {
        const UiDrawRecord& item = interface.items[i];
        // Particles reach beyond their object's rectangle by however far they fly.
        if (item.kind == UiDrawKind::Particles) return true;
        const glm::vec3 centre = glm::vec3(item.matrix * glm::vec4(item.rect.center(), 0.0f, 1.0f));
        const float radius =
            glm::length(glm::vec3(item.matrix * glm::vec4(item.rect.size * 0.5f, 0.0f, 0.0f)));
        if (InFrustum(m_viewProjection, centre, radius * kCanvasItemReach)) return true;
    }
    return false;
}

void SceneDrawer::DrawCanvas(const UiCanvasRecord& canvas, const Camera& camera) {
    m_interface.Draw(*m_records, canvas, PixelsPerUnitAt(glm::vec3(canvas.canvasToWorld[3]), camera));
}

void SceneDrawer::Prepare(const UiDrawRecords& interface, const Camera& camera, int viewportHeight) {
    m_stats = {};
    m_records = &interface;
    m_camera = &camera;
    m_viewportHeight = std::max(1, viewportHeight);
    m_view = camera.viewMatrix();
    m_viewProjection = camera.projectionMatrix() * m_view;
    Gather(camera);
    FitShadows(camera);
    BuildInstances();
    CastShadows();
}

void SceneDrawer::Draw(const Sky& sky) {
    if (!m_camera || !m_records) return;
    const Camera& camera = *m_camera;
    const UiDrawRecords& interface = *m_records;
    // Opaque, nearest first so hidden surfaces cost little.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    BeginMeshes(camera);
    for (const MeshRun& run : m_opaqueRuns)
        DrawMeshes(run);
    if (m_spheres.inView() > 0) {
        SetLitFrame(m_spheres.lit(), camera);
        m_spheres.Draw();
        m_stats.meshes += static_cast<int>(m_spheres.inView());
        m_stats.triangles += static_cast<int>(m_spheres.inView());
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    if (sky.pass) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glViewport(0, 0, sky.drawableWidth, sky.drawableHeight);
        sky.pass->Draw(sky.top, sky.bottom, sky.drawableHeight, true);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }

    // Everything see-through, farthest first.
    m_late.clear();
    for (const MeshItem& item : m_translucent)
        m_late.push_back({LateKind::Mesh, item.depth, &item});
    const unsigned mask = camera.cullingMask();
    auto visible = [&](int layer) { return (mask & (1u << (layer & 31))) != 0; };
    for (const TextMesh* t : m_texts) {
        if (!visible(t->gameObject().layer()) || !TextInView(*t)) continue;
        m_late.push_back(
            {LateKind::Text, (m_view * glm::vec4(t->transform().position(), 1.0f)).z, nullptr, t});
    }
    for (const SceneParticlesRecord& p : interface.sceneParticles) {
        if (!visible(p.layer) || p.count == 0) continue;
        m_late.push_back(
            {LateKind::Particles, (m_view * glm::vec4(p.position, 1.0f)).z, nullptr, nullptr, &p});
    }
    for (const UiCanvasRecord& c : interface.canvases) {
        if (c.space != UiCanvasSpace::World || !visible(c.layer) || !CanvasInView(interface, c)) continue;
        m_late.push_back(
            {LateKind::Canvas, (m_view * glm::vec4(c.position, 1.0f)).z, nullptr, nullptr, nullptr, &c});
    }
    m_stats.translucent = static_cast<int>(m_late.size());
    // Farthest first; equal depths keep the order found (a sort with no buffer from the heap).
    for (size_t i = 0; i < m_late.size(); ++i)
        m_late[i].order = static_cast<int>(i);
    std::sort(m_late.begin(), m_late.end(), [](const LateItem& a, const LateItem& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    m_batch.Begin(m_viewProjection);
    bool litBound = false;
    for (const LateItem& late : m_late) {
        if (late.kind == LateKind::Mesh) {
            if (!litBound) {
                m_batch.Flush();
                BeginMeshes(camera);
                litBound = true;
            }
            DrawMeshes({late.mesh->mesh, late.mesh->renderer, late.mesh->instance, 1});
            continue;
        }
        if (litBound) {
            glBindVertexArray(0);
            glDisable(GL_CULL_FACE);
            litBound = false;
        }
        switch (late.kind) {
            case LateKind::Text:
                DrawText(*late.text, camera);
                break;
            case LateKind::Particles:
                DrawParticles(*late.particles, camera);
                break;
            case LateKind::Canvas:
                DrawCanvas(*late.canvas, camera);
                break;
            case LateKind::Mesh:
                break;
        }
    }
    m_batch.Flush();
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    m_camera = nullptr;
    m_records = nullptr;
}

}  // namespace engine
