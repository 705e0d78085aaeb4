/*
 * Draws each glyph or emoji on first request, packs it into a shared texture and answers later
 * requests from a map. Glyph and Emoji build the key and look it up, and Add handles a miss: it
 * renders, finds a place, and grows or empties the page if there is none. Entries store pixel
 * rectangles, while UvMin and UvMax divide by the current page size, so coordinates computed
 * before a growth no longer fit afterwards.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/FontLibrary.h"

namespace engine {
namespace {

constexpr int kPadding = 2;
constexpr std::uint64_t kEmojiBit = 1ull << 63;

// The id fills the low 32 bits, the size starts at bit 32 and bit 63 marks emoji, so a cluster id
// cannot collide with a code point. Code point 0x41 at 16 pixels gives 0x1000000041. The size must
// not be negative, or its sign would spill into the emoji bit.
std::uint64_t Key(std::uint32_t id, int pixels, bool emoji) {
    return (emoji ? kEmojiBit : 0) | (static_cast<std::uint64_t>(pixels) << 32) | id;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int initialSize, int maxSize)
    : m_fonts(fonts),
      m_maxSize(std::max(initialSize, maxSize)),
      m_packer(initialSize, initialSize, kPadding) {}

void GlyphAtlas::EnsureTexture() {
    if (!m_texture.id()) m_texture.Allocate(m_packer.width(), m_packer.height());
}

// For a picture at row 10 with height 20 on a 1024-pixel page, v is 30/1024 here and 10/1024 in
// UvMax.
glm::vec2 GlyphAtlas::UvMin(const GlyphEntry& e) const {
    // Pictures are stored top row first: the lower edge is the larger row.
    return {static_cast<float>(e.rect.x) / static_cast<float>(m_packer.width()),
            static_cast<float>(e.rect.y + e.rect.height) / static_cast<float>(m_packer.height())};
}

glm::vec2 GlyphAtlas::UvMax(const GlyphEntry& e) const {
    return {static_cast<float>(e.rect.x + e.rect.width) / static_cast<float>(m_packer.width()),
            static_cast<float>(e.rect.y) / static_cast<float>(m_packer.height())};
}

const GlyphEntry& GlyphAtlas::Glyph(char32_t cp, int pixels) {
    const std::uint64_t key = Key(static_cast<std::uint32_t>(cp), pixels, false);
    if (auto it = m_entries.find(key); it != m_entries.end()) return it->second;
    return Add(key, false, cp, {}, pixels);
}

const GlyphEntry& GlyphAtlas::Emoji(std::string_view cluster, int pixels) {
    // Each new cluster gets the next number, starting at 0. Starting the page over does not clear
    // this table, so a cluster keeps its number.
    auto id = m_clusterIds.find(cluster);
    if (id == m_clusterIds.end())
        id =
            m_clusterIds.emplace(std::string(cluster), static_cast<std::uint32_t>(m_clusterIds.size())).first;
    const std::uint64_t key = Key(id->second, pixels, true);
    if (auto it = m_entries.find(key); it != m_entries.end()) return it->second;
    return Add(key, true, 0, cluster, pixels);
}

const GlyphEntry& GlyphAtlas::Add(std::uint64_t key, bool emoji, char32_t cp, std::string_view cluster,
                                  int pixels) {
    EnsureTexture();
    GlyphImage image = emoji ? m_fonts.RenderEmoji(cluster, pixels) : m_fonts.RenderGlyph(cp, pixels);
    GlyphEntry entry;
    entry.left = image.left;
    entry.top = image.top;
    entry.pixels = pixels;
    entry.emoji = emoji;
    // A picture without pixels, such as a space, skips packing but is still stored, so it is not
    // rendered again.
    if (!image.bitmap.empty()) {
        std::optional<PackedRect> place = m_packer.Insert(image.bitmap.width, image.bitmap.height);
        if (!place && m_packer.width() < m_maxSize) {
            // Grow: a bigger page with the same contents in the same places.
            if (m_beforeChange) m_beforeChange();
            const int oldSize = m_packer.width();
            const int newSize = std::min(m_maxSize, oldSize * 2);
            std::vector<std::uint8_t> old(static_cast<size_t>(oldSize) * oldSize * 4);
            glBindTexture(GL_TEXTURE_2D, m_texture.id());
            // Read the old page back through a framebuffer (GL 3.3 has no texture read-back into a
            // region), then lay it into the new one.
            GLuint fbo = 0;
            glGenFramebuffers(1, &fbo);
            GLint previous = 0;
            // Only the read binding is changed and then restored, so the frame being drawn keeps
            // its target.
            glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture.id(),
                                   0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, oldSize, oldSize, GL_RGBA, GL_UNSIGNED_BYTE, old.data());
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
            glDeleteFramebuffers(1, &fbo);
            m_texture.Allocate(newSize, newSize);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Allocate left the new storage bound. The bytes are already premultiplied, so they go
            // in directly; UploadRegion would multiply them by alpha a second time.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, oldSize, oldSize, GL_RGBA, GL_UNSIGNED_BYTE, old.data());
            m_packer.Grow(newSize, newSize);
            place = m_packer.Insert(image.bitmap.width, image.bitmap.height);
        }
        if (!place) {
            // Full at the largest size: start over; what is still in use is drawn again when asked for.
            if (m_beforeChange) m_beforeChange();
            ++m_resets;
            Log::Info("Glyph atlas full at {} pixels: starting over", m_packer.width());
            // References returned earlier by Glyph or Emoji end here, so callers must not keep
            // them across further requests.
            m_entries.clear();
            m_packer.Reset();
            m_texture.Allocate(m_packer.width(), m_packer.height());
            place = m_packer.Insert(image.bitmap.width, image.bitmap.height);
        }
        // A picture too large even for an empty page keeps an empty rectangle and counts as blank.
        if (place) {
            entry.rect = *place;
            m_texture.UploadRegion(image.bitmap, place->x, place->y);
        }
    }
    // Adding entries does not move existing ones, so the returned reference lasts until the page
    // starts over.
    return m_entries.emplace(key, entry).first->second;
}

}  // namespace engine
