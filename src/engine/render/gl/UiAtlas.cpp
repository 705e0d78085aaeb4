/*
 * Draws each glyph and emoji once per pixel size into one shared texture and remembers where it
 * went. A lookup that misses renders the picture, Insert finds it room in the packer and the
 * pixels are uploaded there. When there is no room the page is doubled once, and if that is
 * impossible or does not help, it is emptied. Uploads only mark the page dirty, so Prepare has to
 * run before drawing to rebuild the mipmaps.
 */
#include "engine/render/gl/UiAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/FontLibrary.h"

namespace engine {
namespace {

// Eight pixels keep neighbours apart down to the third mipmap level.
constexpr int kPadding = 1 << UiAtlas::kMipLevels;
constexpr std::uint64_t kEmojiBit = 1ull << 63;

// The id fills the low 32 bits, the size sits above it, and the top bit keeps emoji numbers apart
// from code points: 'A' (65) at 16 pixels gives 0x1000000041.
std::uint64_t Key(std::uint32_t id, int pixels, bool emoji) {
    return (emoji ? kEmojiBit : 0) | (static_cast<std::uint64_t>(pixels) << 32) | id;
}

}  // namespace

UiAtlas::UiAtlas(FontLibrary& fonts, int initialSize, int maxSize)
    : m_fonts(fonts),
      m_maxSize(std::max(initialSize, maxSize)),
      m_packer(initialSize, initialSize, kPadding) {}

void UiAtlas::EnsureTexture() {
    if (m_texture.id()) return;
    m_texture.Allocate(m_packer.width(), m_packer.height());
    m_dirty = true;
}

glm::vec2 UiAtlas::UvMin(const PackedRect& r) const {
    // Pictures are stored top row first: the lower edge is the larger row.
    return {static_cast<float>(r.x) / static_cast<float>(m_packer.width()),
            static_cast<float>(r.y + r.height) / static_cast<float>(m_packer.height())};
}

// Divides by the current page size, so coordinates taken before a Grow are stale after it: x = 512
// is 0.5 on a 1024 page but 0.25 on a 2048 one.
glm::vec2 UiAtlas::UvMax(const PackedRect& r) const {
    return {static_cast<float>(r.x + r.width) / static_cast<float>(m_packer.width()),
            static_cast<float>(r.y) / static_cast<float>(m_packer.height())};
}

const GlyphEntry& UiAtlas::Glyph(char32_t cp, int pixels) {
    const std::uint64_t key = Key(static_cast<std::uint32_t>(cp), pixels, false);
    if (auto it = m_entries.find(key); it != m_entries.end()) return it->second;
    return Add(key, false, cp, {}, pixels);
}

const GlyphEntry& UiAtlas::Emoji(std::string_view cluster, int pixels) {
    auto id = m_clusterIds.find(cluster);
    // The number is the count of clusters seen so far. Nothing is erased from this map, not even
    // by StartOver, so numbers stay unique.
    if (id == m_clusterIds.end())
        id =
            m_clusterIds.emplace(std::string(cluster), static_cast<std::uint32_t>(m_clusterIds.size())).first;
    const std::uint64_t key = Key(id->second, pixels, true);
    if (auto it = m_entries.find(key); it != m_entries.end()) return it->second;
    return Add(key, true, 0, cluster, pixels);
}

const GlyphEntry& UiAtlas::Add(std::uint64_t key, bool emoji, char32_t cp, std::string_view cluster,
                               int pixels) {
    GlyphImage image = emoji ? m_fonts.RenderEmoji(cluster, pixels) : m_fonts.RenderGlyph(cp, pixels);
    GlyphEntry entry;
    entry.left = image.left;
    entry.top = image.top;
    entry.pixels = pixels;
    entry.emoji = emoji;
    // An empty picture, or one too large for the page, is still recorded, with the default rect,
    // so it is not rendered again at each lookup.
    if (!image.bitmap.empty()) {
        if (auto place = Insert(image.bitmap)) entry.rect = *place;
    }
    // Added only after Insert, which may start over and clear the map. The returned reference
    // survives rehashing but not a StartOver.
    return m_entries.emplace(key, entry).first->second;
}

std::optional<PackedRect> UiAtlas::Place(const Bitmap& bitmap) {
    return Insert(bitmap);
}

std::optional<PackedRect> UiAtlas::Insert(const Bitmap& bitmap) {
    EnsureTexture();
    const int w = bitmap.width;
    const int h = bitmap.height;
    // The gap is needed on both sides, so a 2048 page takes at most 2032 pixels. Testing this
    // first avoids emptying the page for a picture that can never fit.
    if (w + 2 * kPadding > m_maxSize || h + 2 * kPadding > m_maxSize) return std::nullopt;
    std::optional<PackedRect> place = m_packer.Insert(w, h);
    if (!place && m_packer.width() < m_maxSize) {
        Grow();
        place = m_packer.Insert(w, h);
    }
    if (!place) {
        StartOver();
        place = m_packer.Insert(w, h);
    }
    if (place) {
        m_texture.UploadRegion(bitmap, place->x, place->y);
        m_dirty = true;
    }
    return place;
}

// A bigger page with the same contents in the same places.
void UiAtlas::Grow() {
    if (m_beforeChange) m_beforeChange();
    const int oldSize = m_packer.width();
    const int newSize = std::min(m_maxSize, oldSize * 2);
    std::vector<std::uint8_t> old(static_cast<size_t>(oldSize) * oldSize * 4);
    // GL 3.3 reads a texture back only whole, through a framebuffer.
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    GLint previous = 0;
    // Remembered and put back below, so growing in the middle of a frame does not disturb the
    // caller's read framebuffer.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture.id(), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, oldSize, oldSize, GL_RGBA, GL_UNSIGNED_BYTE, old.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    m_texture.Allocate(newSize, newSize);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Writes to whichever texture is bound, so it relies on Allocate leaving the new one bound.
    // Pixel positions do not change, which keeps the stored rects valid.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, oldSize, oldSize, GL_RGBA, GL_UNSIGNED_BYTE, old.data());
    m_packer.Grow(newSize, newSize);
    m_dirty = true;
}

// Full at the largest size: forget everything; what is still in use comes back when asked for.
void UiAtlas::StartOver() {
    if (m_beforeChange) m_beforeChange();
    // Rects handed out by Place are void from here on; their holders can tell by comparing
    // generation().
    ++m_generation;
    Log::Info("Interface atlas full at {} pixels: starting over", m_packer.width());
    m_entries.clear();
    m_packer.Reset();
    m_texture.Allocate(m_packer.width(), m_packer.height());
    m_dirty = true;
}

void UiAtlas::Prepare() {
    if (!m_dirty || !m_texture.id()) return;
    m_texture.GenerateMipmaps(kMipLevels);
    m_dirty = false;
}

}  // namespace engine
