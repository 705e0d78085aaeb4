#include "engine/render/gl/InterfaceDrawer.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/gl/SpriteCache.h"
#include "engine/render/gl/TextDrawer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

InterfaceDrawer::InterfaceDrawer(SpriteCache& sprites, TextDrawer& text, UiBatch& batch)
    : m_sprites(sprites), m_text(text), m_batch(batch) {
    m_polygons.reserve(64);
}

void InterfaceDrawer::Draw(const std::vector<UiDrawItem>& items, float pixelsPerWorldUnit) {
    const Canvas* canvas = nullptr;
    DrawSpace space;
    glm::mat4 worldToCanvas{1.0f};
    for (const UiDrawItem& item : items) {
        if (item.alpha <= 0.0f) continue;
        if (item.canvas != canvas) {
            canvas = item.canvas;
            space.canvasToWorld = canvas ? canvas->CanvasToWorld() : glm::mat4(1.0f);
            worldToCanvas = glm::inverse(space.canvasToWorld);
        }
        space.objectToWorld = item.matrix;
        space.clipped = item.clipped;
        if (item.clipped) {
            space.objectToCanvas = worldToCanvas * item.matrix;
            space.clip = item.clip;
        }
        if (item.particles) {
            DrawParticles(item, *item.particles, space);
        } else if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(item, *image, space);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            const float unitScale = glm::length(glm::vec3(item.matrix[0]));
            DrawText(item, *text, space, unitScale * pixelsPerWorldUnit);
        }
    }
}

void InterfaceDrawer::DrawImage(const UiDrawItem& item, const Image& image, const DrawSpace& space) {
    const SpriteTexture& sprite = m_sprites.Get(image.sprite());
    const RectTransform* rt = item.object ? RectTransform::Of(*item.object) : nullptr;
    const glm::vec2 pivot = rt ? rt->pivot() : glm::vec2(0.5f);
    ImageShape shape;
    shape.rect = image.DrawRect(item.rect, pivot, sprite.size);
    shape.type = image.type();
    shape.uv0 = sprite.uv0;
    shape.uv1 = sprite.uv1;
    shape.spriteSize = sprite.size;
    shape.border = sprite.border;
    if (image.type() == ImageType::Filled) {
        if (image.fillAmount() <= 0.0f) return;
        image.FillPolygon(m_fill);
        shape.fill = &m_fill;
    }
    m_polygons.clear();
    BuildImageGeometry(shape, m_polygons);
    const Color& c = image.color();
    const std::uint32_t color = PackColor({c.r, c.g, c.b, 1.0f}, item.alpha);
    m_batch.SetTexture(sprite.texture);
    for (const ConvexPolygon& polygon : m_polygons)
        m_batch.Add(polygon, space, color);
}

void InterfaceDrawer::DrawText(const UiDrawItem& item, const Text& text, const DrawSpace& space,
                               float pixelsPerUnit) {
    const float own = text.color().a;
    TextStyle style;
    style.fontSize = static_cast<float>(text.ResolvedFontSize());
    style.anchor = text.alignment();
    style.italic = text.fontStyle() == FontStyle::Italic || text.fontStyle() == FontStyle::BoldAndItalic;
    style.pixelsPerUnit = pixelsPerUnit;
    // The item's alpha already holds the text colour's own; runs bring theirs.
    style.alpha = own > 0.0f ? item.alpha / own : 0.0f;
    style.shadow = TextDrawer::WantsShadow(text.color());
    m_text.Draw(text.runs(), item.rect, style, space);
}

void InterfaceDrawer::DrawParticles(const UiDrawItem& item, const ParticleSystem& particles,
                                    const DrawSpace& space) {
    if (particles.particles().empty()) return;
    const SpriteTexture& sprite =
        particles.sprite.empty() ? m_sprites.Dot() : m_sprites.Get(particles.sprite);
    m_batch.SetTexture(sprite.texture);
    const bool world = particles.simulationSpace == SimulationSpace::World;
    // Particles simulated in world space are placed back into the object's space, sizes too.
    const glm::mat4 worldToObject = world ? glm::inverse(item.matrix) : glm::mat4(1.0f);
    const float objectScale = glm::length(glm::vec3(item.matrix[0]));
    const float sizeScale = world && objectScale > 0.0f ? 1.0f / objectScale : 1.0f;
    for (const Particle& p : particles.particles()) {
        const glm::vec2 centre =
            world ? glm::vec2(worldToObject * glm::vec4(p.position, 1.0f)) : glm::vec2(p.position);
        const float half = p.size * sizeScale * 0.5f;
        if (half <= 0.0f) continue;
        const ConvexPolygon quad =
            QuadPolygon(Rect::FromMinMax(centre - half, centre + half), sprite.uv0, sprite.uv1);
        m_batch.Add(quad, space, PackColor(p.color, item.alpha));
    }
}

}  // namespace engine
