/*
 * Turns coloured text runs into textured quads in the interface batch. Draw lays the text out once
 * into m_glyphs, and Emit walks that result up to twice, first for the shadow and then for the
 * letters, so no shadow covers a letter of the same text. Glyphs come from the atlas at a bucketed
 * pixel size and are scaled back to text units.
 */
#include "engine/render/gl/TextDrawer.h"

#include <string_view>

#include "engine/render/gl/FontLibrary.h"
#include "engine/render/gl/UiAtlas.h"

namespace engine {
namespace {

constexpr Color kShadowColor{0.122f, 0.165f, 0.267f, 1.0f};  // the dark text colour
constexpr float kShadowAlpha = 0.35f;
constexpr float kShadowOffset = 0.06f;  // ems, down and right
constexpr float kItalicSlant = 0.2f;

}  // namespace

TextDrawer::TextDrawer(FontLibrary& fonts, UiAtlas& atlas, UiBatch& batch)
    : m_fonts(fonts), m_atlas(atlas), m_batch(batch) {
    m_glyphs.reserve(256);
    m_clusters.reserve(256);
}

bool TextDrawer::WantsShadow(const Color& color) {
    // Weighs the channels by perceived brightness: yellow scores 0.886 and passes, pure green
    // scores 0.587 and does not. Draw does not ask this itself; it follows style.shadow.
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b > 0.8f;
}

void TextDrawer::Draw(std::span<const TextRun> runs, const Rect& rect, const TextStyle& style,
                      const DrawSpace& space) {
    if (!m_fonts.hasTextFont() || runs.empty() || style.fontSize <= 0.0f || style.alpha <= 0.0f) return;
    LayOutText(runs, style.fontSize, rect, style.anchor, m_fonts, m_glyphs, m_clusters);
    if (m_glyphs.empty()) return;
    const int pixels = GlyphBucket(style.fontSize * style.pixelsPerUnit);
    if (style.shadow) Emit(runs, style, space, pixels, true);
    Emit(runs, style, space, pixels, false);
}

void TextDrawer::Emit(std::span<const TextRun> runs, const TextStyle& style, const DrawSpace& space,
                      int pixels, bool shadowPass) {
    // Undoes the bucket's rounding: size 50 at one pixel per unit uses 52-pixel glyphs, each pixel
    // 50/52 of a unit. GlyphBucket returns at least 1, so the division holds.
    const float unit = style.fontSize / static_cast<float>(pixels);  // text units per glyph pixel
    const glm::vec2 offset =
        shadowPass ? glm::vec2(kShadowOffset, -kShadowOffset) * style.fontSize : glm::vec2(0.0f);
    for (const PlacedGlyph& g : m_glyphs) {
        if (shadowPass && g.cluster.emoji) continue;
        // The run index and byte offsets come from the layout, so `runs` must be the same ones it
        // was given.
        const TextRun& run = runs[g.run];
        const GlyphEntry& e = g.cluster.emoji
                                  ? m_atlas.Emoji(std::string_view(run.text).substr(
                                                      g.cluster.begin, g.cluster.end - g.cluster.begin),
                                                  pixels)
                                  : m_atlas.Glyph(g.cluster.cp, pixels);
        // The layout has already counted the advance, so the gap stays.
        if (e.blank()) continue;
        // Set after the lookup: drawing a new glyph may have flushed the batch.
        m_batch.SetTexture(m_atlas.texture());
        const float x0 = g.x + e.left * unit + offset.x;
        const float y1 = g.baseline + e.top * unit + offset.y;
        const float x1 = x0 + static_cast<float>(e.rect.width) * unit;
        const float y0 = y1 - static_cast<float>(e.rect.height) * unit;
        ConvexPolygon quad =
            QuadPolygon(Rect::FromMinMax({x0, y0}, {x1, y1}), m_atlas.UvMin(e), m_atlas.UvMax(e));
        if (style.italic) {
            // Shears about the baseline: a point 10 units above it moves 2 right, and one below it
            // moves left.
            for (int i = 0; i < quad.count; ++i)
                quad.points[i].pos.x += (quad.points[i].pos.y - g.baseline) * kItalicSlant;
        }
        std::uint32_t color = 0;
        if (shadowPass) {
            color = PackColor(kShadowColor, kShadowAlpha * run.color.a * style.alpha);
        } else if (e.emoji) {
            // A white tint keeps the emoji's own colours; only the run's alpha applies.
            color = PackColor({1.0f, 1.0f, 1.0f, 1.0f}, run.color.a * style.alpha);
        } else {
            color = PackColor(run.color, style.alpha);
        }
        m_batch.Add(quad, space, color);
    }
}

}  // namespace engine
