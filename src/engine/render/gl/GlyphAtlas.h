#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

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

// Glyphs and in-text emoji drawn once per pixel size into one texture, so a whole interface of text draws
// from it. The page starts at `initialSize` and grows (doubling, contents kept) up to `maxSize`; when that
// is full it starts over empty and glyphs are drawn again as they are asked for. Before the texture's
// contents move (grow or start over), `beforeChange` runs, so whoever holds vertices with its texture
// positions can draw them first.
class GlyphAtlas {
public:
    GlyphAtlas(FontLibrary& fonts, int initialSize = 1024, int maxSize = 2048);

    const GlyphEntry& Glyph(char32_t cp, int pixels);
    const GlyphEntry& Emoji(std::string_view cluster, int pixels);

    GLuint texture() const { return m_texture.id(); }
    int size() const { return m_packer.width(); }
    // Texture coordinates of an entry: lower-left and upper-right corners of its picture.
    glm::vec2 UvMin(const GlyphEntry& e) const;
    glm::vec2 UvMax(const GlyphEntry& e) const;

    void SetBeforeChange(std::function<void()> callback) { m_beforeChange = std::move(callback); }
    int resets() const { return m_resets; }
    size_t entryCount() const { return m_entries.size(); }

private:
    const GlyphEntry& Add(std::uint64_t key, bool emoji, char32_t cp, std::string_view cluster, int pixels);
    void EnsureTexture();

    FontLibrary& m_fonts;
    int m_maxSize;
    RectPacker m_packer;
    GlTexture m_texture;
    std::unordered_map<std::uint64_t, GlyphEntry> m_entries;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> m_clusterIds;
    std::function<void()> m_beforeChange;
    int m_resets = 0;
};

}  // namespace engine
