#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl/GlTexture.h"

namespace engine {

class FontLibrary;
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
    bool found = false;
};

// Sprites by logical path, drawn into textures on first use and kept: shapes rasterised at twice their
// size (sharp on HiDPI screens), emoji from the colour font, pictures from PNG files. A sprite that cannot
// be found or read draws as plain white, like an image without a sprite.
class SpriteCache {
public:
    explicit SpriteCache(FontLibrary& fonts);
    ~SpriteCache();

    const SpriteTexture& Get(std::string_view path);
    const SpriteTexture& White() const { return m_white; }
    // A soft round dot, for particles without a sprite.
    const SpriteTexture& Dot() const { return m_dot; }
    size_t size() const { return m_sprites.size(); }

private:
    struct Entry {
        SpriteTexture sprite;
        GlTexture texture;
    };
    SpriteTexture Load(const Sprite& sprite, GlTexture& texture);

    FontLibrary& m_fonts;
    GlTexture m_whiteTexture;
    GlTexture m_dotTexture;
    SpriteTexture m_white;
    SpriteTexture m_dot;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> m_sprites;
};

}  // namespace engine
