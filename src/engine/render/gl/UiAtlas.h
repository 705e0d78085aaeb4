#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/gl/Bitmap.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/RectPacker.h"

namespace engine {

class FontLibrary;

// A glyph or emoji in the atlas: where its picture lies (pixels) and where it sits against the pen.
struct GlyphEntry {
    PackedRect rect;
    float left = 0.0f;  // pixels right of the pen
    float top = 0.0f;   // pixels above the baseline
    int pixels = 1;     // the size it was drawn at, pixels per em
    bool emoji = false;
    bool blank() const { return rect.width == 0 || rect.height == 0; }
};

// One texture for the whole interface: glyphs and in-text emoji drawn once per pixel size, and the
// sprites (shapes, emoji, small pictures) beside them, so a screen of buttons and labels draws in a
// handful of calls. Entries keep a wide gap so the few mipmap levels sprites need do not blend
// neighbours; the mipmaps are remade before drawing whenever something was added.
//
// The page starts at `initialSize` and grows (doubling, contents kept in place) up to `maxSize`; when that
// is full it starts over empty (`generation` counts that) and whatever is still in use is added again as
// it is asked for. Before the contents move (grow or start over) `beforeChange` runs, so whoever holds
// vertices with texture positions from the atlas can draw them first.
class UiAtlas {
public:
    UiAtlas(FontLibrary& fonts, int initialSize = 1024, int maxSize = 2048);

    const GlyphEntry& Glyph(char32_t cp, int pixels);
    const GlyphEntry& Emoji(std::string_view cluster, int pixels);
    // Room for a picture (top row first); nothing when it is too large for the page.
    std::optional<PackedRect> Place(const Bitmap& bitmap);

    GLuint texture() const { return m_texture.id(); }
    int size() const { return m_packer.width(); }
    int generation() const { return m_generation; }
    size_t glyphCount() const { return m_entries.size(); }
    // Texture coordinates of a rectangle's lower-left and upper-right corners.
    glm::vec2 UvMin(const PackedRect& r) const;
    glm::vec2 UvMax(const PackedRect& r) const;
    glm::vec2 UvMin(const GlyphEntry& e) const { return UvMin(e.rect); }
    glm::vec2 UvMax(const GlyphEntry& e) const { return UvMax(e.rect); }

    // Remakes the mipmaps if anything was added since; call before drawing from the atlas.
    void Prepare();

    void SetBeforeChange(std::function<void()> callback) { m_beforeChange = std::move(callback); }

    // Sprites are drawn this much smaller than their pictures at most before the gap shows.
    static constexpr int kMipLevels = 3;

private:
    const GlyphEntry& Add(std::uint64_t key, bool emoji, char32_t cp, std::string_view cluster, int pixels);
    std::optional<PackedRect> Insert(const Bitmap& bitmap);
    void Grow();
    void StartOver();
    void EnsureTexture();

    FontLibrary& m_fonts;
    int m_maxSize;
    RectPacker m_packer;
    GlTexture m_texture;
    bool m_dirty = false;
    int m_generation = 0;
    std::unordered_map<std::uint64_t, GlyphEntry> m_entries;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> m_clusterIds;
    std::function<void()> m_beforeChange;
};

}  // namespace engine
