/*
 * Draws one camera's view of a scene from a list that already fixes what is drawn and in which
 * order. Prepare uploads the instances and spheres and renders the shadow map; Draw then lays down
 * opaque meshes and spheres, the sky, and the see-through items. The passes share GL state such as
 * depth, blending and culling, and each relies on what the one before left behind. Mesh runs go
 * through one of two lit programs, tracked in m_using, while particles are gathered in a batch
 * that must be flushed before a mesh is drawn over them.
 */
#include "engine/render/gl/SceneDrawer.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/InterfaceDrawer.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/SkyPass.h"
#include "engine/render/gl/SpriteCache.h"
#include "engine/render/gl/TextDrawer.h"
#include "engine/render/gl/UiBatch.h"

namespace engine {

SceneDrawer::SceneDrawer(MeshCache& meshes, SpriteCache& sprites, UiBatch& batch, TextDrawer& text,
                         InterfaceDrawer& interface, FontMetrics& metrics, int shadowMapSize)
    : m_meshes(meshes),
      m_sprites(sprites),
      m_batch(batch),
      m_text(text),
      m_interface(interface),
      m_metrics(metrics),
      m_shadow(shadowMapSize) {
    // DrawText refills this single run for each text, so the vector is not allocated anew every
    // time.
    m_runs.resize(1);
}

// The instances must be uploaded before the shadows are cast, since the casters are drawn from the
// same buffer. The counts restart here, so they cover one Prepare and the Draw that follows.
void SceneDrawer::Prepare(const SceneDrawList& list) {
    m_stats = {};
    m_spheres.Upload(list.spheres, list.spheresInView);
    m_instances.Upload(list.instances);
    CastShadows(list);
}

void SceneDrawer::CastShadows(const SceneDrawList& list) {
    if (!list.shadow.drawMap || !m_shadow.ready()) return;
    m_shadow.Begin(list.shadow.lightViewProjection);
    for (const MeshRun& run : list.casters) {
        const GlMesh& mesh = m_meshes.Get(run.shape);
        m_shadow.Cast(mesh, m_instances, run.first, run.count);
        m_stats.shadowCasters += static_cast<int>(run.count);
        // Three indices make a triangle: 10 copies of a mesh with 36 indices add 10 * 36 / 3 =
        // 120.
        m_stats.shadowTriangles += static_cast<int>(run.count) * mesh.indexCount / 3;
    }
    m_spheres.CastShadows(list.shadow.lightViewProjection, list.light.direction);
    m_stats.shadowCasters += static_cast<int>(m_spheres.size());
    m_stats.shadowTriangles += static_cast<int>(m_spheres.size());
    m_shadow.End();
}

// Leaves the given program in use, as glUniform calls write to the current program, and texture
// unit 0 active, which the sprite binding in DrawMeshes counts on.
void SceneDrawer::SetLitFrame(const LitProgram& lit, const SceneDrawList& list) {
    lit.Use();
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(list.view.viewProjection));
    glUniformMatrix4fv(lit.lightViewProjection, 1, GL_FALSE, glm::value_ptr(list.shadow.lightViewProjection));
    glUniform3fv(lit.lightDirection, 1, glm::value_ptr(list.light.direction));
    glUniform3fv(lit.lightColor, 1, glm::value_ptr(list.light.color));
    glUniform3fv(lit.ambient, 1, glm::value_ptr(list.light.ambient));
    glUniform3fv(lit.cameraPosition, 1, glm::value_ptr(list.view.eye));
    glUniform1i(lit.shadows, list.shadow.shadows ? 1 : 0);
    glUniform1f(lit.shadowTexel, 1.0f / static_cast<float>(m_shadow.size()));
    glActiveTexture(GL_TEXTURE0 + LitProgram::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, m_shadow.texture());
    glActiveTexture(GL_TEXTURE0);
}

// The order matters: the program set last stays in use, and m_using has to name that one.
// Otherwise DrawMeshes would skip a switch it needs and set uniforms on the wrong program.
void SceneDrawer::BeginMeshes(const SceneDrawList& list) {
    SetLitFrame(m_plain, list);
    SetLitFrame(m_lit, list);
    m_using = &m_lit;
}

void SceneDrawer::DrawMeshes(const MeshRun& run) {
    const Material& m = *run.material;
    // Without vertex colours and texture the simpler program does, and the uniforms for both are
    // skipped.
    const bool plain = !m.vertexColors && m.texture.empty();
    const LitProgram& lit = plain ? m_plain : m_lit;
    if (m_using != &lit) {
        lit.Use();
        m_using = &lit;
    }
    if (!plain) {
        glUniform1i(lit.useVertexColor, m.vertexColors ? 1 : 0);
        // Looked up here: sprites loaded since the last frame may have moved the shared texture's contents.
        const SpriteTexture* texture = m.texture.empty() ? nullptr : &m_sprites.Get(m.texture);
        glUniform1i(lit.useTexture, texture ? 1 : 0);
        if (texture) {
            m_sprites.Prepare();
            glBindTexture(GL_TEXTURE_2D, texture->texture);
            // The rectangle is passed as corner and size: uv0 (0.25, 0.5) and uv1 (0.5, 0.75) give
            // (0.25, 0.5, 0.25, 0.25).
            glUniform4f(lit.uvRect, texture->uv0.x, texture->uv0.y, texture->uv1.x - texture->uv0.x,
                        texture->uv1.y - texture->uv0.y);
        }
    }
    const GlMesh& mesh = m_meshes.Get(run.shape);
    // Open meshes are seen from both sides, so the shader is told and culling goes off. Both are
    // set for every run, because the previous one may have been of the other sort.
    glUniform1i(lit.doubleSided, mesh.closed ? 0 : 1);
    if (mesh.closed) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    m_instances.Draw(mesh, run.first, run.count);
    ++m_stats.meshDraws;
    m_stats.meshes += static_cast<int>(run.count);
    m_stats.triangles += static_cast<int>(run.count) * mesh.indexCount / 3;
}

void SceneDrawer::DrawText(const SceneTextDraw& text) {
    m_runs[0].text.assign(text.text);
    m_runs[0].color = text.color;
    TextStyle style;
    // Converts the text's size to a font size by the font's line height: size 2.5 with a line
    // height of 1.25 gives 2. The floor of 0.1 keeps a zero height from dividing.
    style.fontSize = text.size / std::max(m_metrics.LineHeight(), 0.1f);
    style.anchor = text.alignment == TextAlignment::Left    ? TextAnchor::MiddleLeft
                   : text.alignment == TextAlignment::Right ? TextAnchor::MiddleRight
                                                            : TextAnchor::MiddleCenter;
    style.pixelsPerUnit = text.pixelsPerUnit;
    style.shadow = TextDrawer::WantsShadow(text.color);
    DrawSpace space;
    space.objectToWorld = text.model;
    m_text.Draw(m_runs, Rect{}, style, space);
}

// Builds each particle as a square spanned by the camera's right and up vectors, so it faces the
// view however the camera is turned. One sprite serves the whole system, so the texture is set
// once.
void SceneDrawer::DrawParticles(const SceneParticlesRecord& particles, const UiDrawRecords& interface,
                                const SceneViewRecord& view) {
    const SpriteTexture& sprite =
        particles.sprite.empty() ? m_sprites.Dot() : m_sprites.Get(particles.sprite);
    m_batch.SetTexture(sprite.texture);
    const glm::vec3 right = view.right;
    const glm::vec3 up = view.up;
    ConvexPolygon quad;
    quad.count = 4;
    for (const ParticleQuad& p : interface.QuadsOf(particles.first, particles.count)) {
        const glm::vec3& c = p.centre;
        // Half the edge, as the corners lie that far from the centre: size 2 puts them 1 to each
        // side. Particles of zero or negative size are skipped.
        const float h = p.size * 0.5f;
        if (h <= 0.0f) continue;
        quad.points[0] = {c - right * h - up * h, {sprite.uv0.x, sprite.uv0.y}};
        quad.points[1] = {c + right * h - up * h, {sprite.uv1.x, sprite.uv0.y}};
        quad.points[2] = {c + right * h + up * h, {sprite.uv1.x, sprite.uv1.y}};
        quad.points[3] = {c - right * h + up * h, {sprite.uv0.x, sprite.uv1.y}};
        m_batch.AddWorld(quad, PackColor(p.color));
    }
}

void SceneDrawer::Draw(const SceneDrawList& list, const UiDrawRecords& interface, const Sky& sky) {
    DrawOpaque(list);
    DrawSky(sky);
    DrawSeeThrough(list, interface);
}

void SceneDrawer::DrawOpaque(const SceneDrawList& list) {
    // Nearest first (the list's order), so hidden surfaces cost little.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Triangles that run clockwise on screen count as front faces. Culling itself is switched per
    // mesh in DrawMeshes.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    BeginMeshes(list);
    for (const MeshRun& run : list.opaque)
        DrawMeshes(run);
    if (m_spheres.inView() > 0) {
        // This puts the spheres' program in use without touching m_using, so a later mesh pass has
        // to start with BeginMeshes again.
        SetLitFrame(m_spheres.lit(), list);
        m_spheres.Draw();
        m_stats.meshes += static_cast<int>(m_spheres.inView());
        m_stats.triangles += static_cast<int>(m_spheres.inView());
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

void SceneDrawer::DrawSky(const Sky& sky) {
    if (!sky.pass) return;
    // The sky covers the whole drawable, not just the camera's viewport, which is saved here and
    // put back for the see-through pass.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, sky.drawableWidth, sky.drawableHeight);
    sky.pass->Draw(sky.top, sky.bottom, sky.drawableHeight, true);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // The see-through pass needs the depth test but does not set it up itself.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

void SceneDrawer::DrawSeeThrough(const SceneDrawList& list, const UiDrawRecords& interface) {
    m_stats.translucent = static_cast<int>(list.seeThrough.size());
    glEnable(GL_BLEND);
    // Colours are expected premultiplied by alpha: 0.2 at alpha 0.5 over 0.8 gives 0.2 + 0.8 * 0.5
    // = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are still hidden by opaque ones but write no depth, so they do not cut
    // each other out; the list's order alone decides how they layer.
    glDepthMask(GL_FALSE);
    m_batch.Begin(list.view.viewProjection);
    bool litBound = false;
    for (const SeeThroughDraw& item : list.seeThrough) {
        if (item.kind == SeeThroughKind::Mesh) {
            if (!litBound) {
                // Quads gathered so far come earlier in the list, so they must reach the
                // framebuffer before this mesh. Neighbouring meshes share one setup.
                m_batch.Flush();
                BeginMeshes(list);
                litBound = true;
            }
            DrawMeshes(list.translucent[item.index]);
            continue;
        }
        // Undoes the mesh state, as culling could drop the flat quads that follow.
        if (litBound) {
            glBindVertexArray(0);
            glDisable(GL_CULL_FACE);
            litBound = false;
        }
        switch (item.kind) {
            case SeeThroughKind::Text:
                DrawText(list.texts[item.index]);
                break;
            case SeeThroughKind::Particles:
                DrawParticles(interface.sceneParticles[item.index], interface, list.view);
                break;
            case SeeThroughKind::Canvas: {
                const SceneCanvasDraw& canvas = list.canvases[item.index];
                m_interface.Draw(interface, interface.canvases[canvas.canvas], canvas.pixelsPerUnit);
                break;
            }
            case SeeThroughKind::Mesh:
                break;
        }
    }
    // Sends what was gathered since the last mesh. It has to come before depth writes are switched
    // back on, or these quads would write depth.
    m_batch.Flush();
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
