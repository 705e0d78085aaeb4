/*
 * Walks a canvas's records in order and sends each to the path for its kind. Images and particles
 * become textured convex polygons in the batch, while text goes to the text drawer with a style
 * worked out from the record. Draw refreshes one DrawSpace for each visible record before passing
 * it on. The image path reuses two member vectors, so what they hold lasts only until the next
 * image.
 */
#include "engine/render/gl/InterfaceDrawer.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/ImageFill.h"
#include "engine/render/gl/SpriteCache.h"
#include "engine/render/gl/TextDrawer.h"

namespace engine {

// All three are kept by reference and must outlive the drawer.
InterfaceDrawer::InterfaceDrawer(SpriteCache& sprites, TextDrawer& text, UiBatch& batch)
    : m_sprites(sprites), m_text(text), m_batch(batch) {
    m_polygons.reserve(64);
}

void InterfaceDrawer::Draw(const UiDrawRecords& records, const UiCanvasRecord& canvas,
                           float pixelsPerWorldUnit) {
    DrawSpace space;
    space.canvasToWorld = canvas.canvasToWorld;
    const glm::mat4 worldToCanvas = glm::inverse(space.canvasToWorld);
    for (const UiDrawRecord& item : records.ItemsOf(canvas)) {
        if (item.alpha <= 0.0f) continue;
        space.objectToWorld = item.matrix;
        space.clipped = item.clipped;
        // An unclipped item leaves these two fields as an earlier item set them, so they mean
        // something only while clipped is true.
        if (item.clipped) {
            space.objectToCanvas = worldToCanvas * item.matrix;
            space.clip = item.clip;
        }
        switch (item.kind) {
            case UiDrawKind::Image:
                DrawImage(item, space);
                break;
            case UiDrawKind::Text: {
                // The length of the matrix's first column is its scale along x. A scale of 0.01 at
                // 100 pixels per world unit gives text one pixel per unit.
                const float unitScale = glm::length(glm::vec3(item.matrix[0]));
                DrawText(item, space, unitScale * pixelsPerWorldUnit);
                break;
            }
            case UiDrawKind::Particles:
                DrawParticles(records, item, space);
                break;
        }
    }
}

void InterfaceDrawer::DrawImage(const UiDrawRecord& item, const DrawSpace& space) {
    const UiImageFields& image = item.image;
    const SpriteTexture& sprite = m_sprites.Get(image.sprite);
    ImageShape shape;
    shape.rect = image.preserveAspect ? PreserveAspectRect(item.rect, image.pivot, sprite.size) : item.rect;
    shape.type = image.type;
    shape.uv0 = sprite.uv0;
    shape.uv1 = sprite.uv1;
    shape.spriteSize = sprite.size;
    shape.border = sprite.border;
    if (image.type == ImageType::Filled) {
        if (image.fillAmount <= 0.0f) return;
        // The shape only points at m_fill, so the vector must stay unchanged until
        // BuildImageGeometry has run.
        FillPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount, m_fill);
        shape.fill = &m_fill;
    }
    m_polygons.clear();
    BuildImageGeometry(shape, m_polygons);
    const Color& c = item.color;
    // The colour goes in with alpha 1 and item.alpha beside it, so c.a is not used here.
    const std::uint32_t color = PackColor({c.r, c.g, c.b, 1.0f}, item.alpha);
    // Set before the polygons are added, since Add is given no texture of its own.
    m_batch.SetTexture(sprite.texture);
    for (const ConvexPolygon& polygon : m_polygons)
        m_batch.Add(polygon, space, color);
}

void InterfaceDrawer::DrawText(const UiDrawRecord& item, const DrawSpace& space, float pixelsPerUnit) {
    const UiTextFields& text = item.text;
    // Dividing by the colour's own alpha leaves the rest of the item's: 0.4 with an own alpha of
    // 0.5 gives 0.8. An own alpha of zero gives 0 and avoids the division.
    const float own = item.color.a;
    TextStyle style;
    style.fontSize = static_cast<float>(text.fontSize);
    style.anchor = text.alignment;
    style.italic = text.style == FontStyle::Italic || text.style == FontStyle::BoldAndItalic;
    style.pixelsPerUnit = pixelsPerUnit;
    // The item's alpha already holds the text colour's own; runs bring theirs.
    style.alpha = own > 0.0f ? item.alpha / own : 0.0f;
    style.shadow = TextDrawer::WantsShadow(item.color);
    m_text.Draw(text.runs, item.rect, style, space);
}

void InterfaceDrawer::DrawParticles(const UiDrawRecords& records, const UiDrawRecord& item,
                                    const DrawSpace& space) {
    const UiParticleFields& particles = item.particles;
    if (particles.count == 0) return;
    // Particles without a sprite name use the cache's dot.
    const SpriteTexture& sprite =
        particles.sprite.empty() ? m_sprites.Dot() : m_sprites.Get(particles.sprite);
    m_batch.SetTexture(sprite.texture);
    for (const ParticleQuad& q : records.QuadsOf(particles.first, particles.count)) {
        const float half = q.size * 0.5f;
        if (half <= 0.0f) continue;
        const glm::vec2 centre{q.centre};
        const ConvexPolygon quad =
            QuadPolygon(Rect::FromMinMax(centre - half, centre + half), sprite.uv0, sprite.uv1);
        // Unlike an image's colour, each particle's goes in with its own alpha, next to the
        // item's.
        m_batch.Add(quad, space, PackColor(q.color, item.alpha));
    }
}

}  // namespace engine
