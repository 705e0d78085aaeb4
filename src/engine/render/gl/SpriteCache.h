#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/RectPacker.h"

namespace engine {

class FontLibrary;
class UiAtlas;
struct Sprite;

// A sprite ready to draw: its texture, the texture positions of its lower-left and upper-right corners,
// its size and nine-slice borders in sprite pixels, and whether any of it is see-through.
struct SpriteTexture {
    GLuint texture = 0;
    glm::vec2 uv0{0.0f, 1.0f};
    glm::vec2 uv1{1.0f, 0.0f};
    glm::vec2 size{1.0f};
    glm::vec4 border{0.0f};
    bool translucent = false;
};

// Sprites by logical path, drawn on first use and kept: shapes rasterised at twice their size (sharp on
// HiDPI screens), emoji from the colour font, pictures from PNG files. They live in the interface atlas
// (so images and text batch together) unless too large for it, then in textures of their own. A sprite
// that cannot be found or read draws as plain white, like an image without a sprite.
class SpriteCache {
public:
    SpriteCache(FontLibrary& fonts, UiAtlas& atlas);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // "" is plain white. The reference stays valid until the next call.
    const SpriteTexture& Get(std::string_view path);
    // A soft round dot, for particles without a sprite.
    const SpriteTexture& Dot();
    // Brings the shared texture's mipmaps up to date; call before drawing sprites.
    void Prepare();
    size_t size() const { return m_sprites.size(); }

private:
    struct Entry {
        SpriteTexture sprite;
        GlTexture own;  // when the picture is too large for the atlas
        PackedRect rect;
        int generation = -1;  // the atlas generation its rectangle belongs to
        int atlasSize = 0;    // the atlas size its texture positions were taken at
        bool point = false;   // plain white: reads only the middle texel
    };
    void TakePlace(Entry& entry);
    const SpriteTexture& Resolve(std::string_view key, Entry& entry);
    void Load(std::string_view key, Entry& entry);

    FontLibrary& m_fonts;
    UiAtlas& m_atlas;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> m_sprites;
};

}  // namespace engine
