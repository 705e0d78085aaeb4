#include "engine/render/gl/SpriteCache.h"

#include <stb/stb_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/Sprite.h"
#include "engine/render/gl/FontLibrary.h"
#include "engine/render/gl/ShapeRaster.h"

namespace engine {
namespace {

constexpr float kShapeScale = 2.0f;  // shape texture pixels per sprite pixel

bool AnyTranslucent(const Bitmap& bitmap) {
    for (size_t i = 3; i < bitmap.pixels.size(); i += 4) {
        if (bitmap.pixels[i] < 250) return true;
    }
    return false;
}

Bitmap LoadPng(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    Bitmap out;
    if (!data) return out;
    out = Bitmap(w, h);
    std::copy_n(data, out.pixels.size(), out.pixels.data());
    stbi_image_free(data);
    return out;
}

}  // namespace

SpriteCache::SpriteCache(FontLibrary& fonts) : m_fonts(fonts) {
    Bitmap white(4, 4);
    std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
    m_whiteTexture.Upload(white, false);
    // Sampled at its centre only, so every texture position reads white.
    m_white = {m_whiteTexture.id(), {0.5f, 0.5f}, {0.5f, 0.5f}, {4.0f, 4.0f}, glm::vec4(0.0f), false, true};
    m_dotTexture.Upload(SoftDot(64), true);
    m_dot = {m_dotTexture.id(), {0.0f, 1.0f}, {1.0f, 0.0f}, {64.0f, 64.0f}, glm::vec4(0.0f), true, true};
}

SpriteCache::~SpriteCache() = default;

const SpriteTexture& SpriteCache::Get(std::string_view path) {
    if (path.empty()) return m_white;
    if (auto it = m_sprites.find(path); it != m_sprites.end()) return it->second.sprite;
    Entry& entry = m_sprites[std::string(path)];
    const std::shared_ptr<const Sprite> sprite = Resources::LoadSprite(path);
    entry.sprite = sprite ? Load(*sprite, entry.texture) : m_white;
    if (!entry.sprite.found) entry.sprite = m_white;
    return entry.sprite;
}

SpriteTexture SpriteCache::Load(const Sprite& sprite, GlTexture& texture) {
    const glm::ivec2 size{sprite.size.x > 0 ? sprite.size.x : 64, sprite.size.y > 0 ? sprite.size.y : 64};
    Bitmap bitmap;
    switch (sprite.kind) {
        case SpriteKind::Shape:
            bitmap = RasterizeShape(sprite, static_cast<int>(size.x * kShapeScale),
                                    static_cast<int>(size.y * kShapeScale), kShapeScale);
            break;
        case SpriteKind::Emoji: {
            const Bitmap picture = m_fonts.RenderEmojiPicture(sprite.emoji);
            if (picture.empty()) break;
            // Twice the sprite's size, but never larger than the font's own picture (it is a bitmap font).
            float w = size.x * kShapeScale;
            float h = size.y * kShapeScale;
            const float shrink = std::min(1.0f, std::max(static_cast<float>(picture.width) / w,
                                                         static_cast<float>(picture.height) / h));
            w *= shrink;
            h *= shrink;
            bitmap = FitInside(picture, std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h)));
            break;
        }
        case SpriteKind::Image: {
            const std::string file = (Resources::root() / sprite.file).string();
            bitmap = LoadPng(file);
            if (bitmap.empty()) Log::Warning("Sprite {}: cannot read the picture {}", sprite.path, file);
            break;
        }
    }
    SpriteTexture out;
    if (bitmap.empty()) return out;
    texture.Upload(bitmap, true);
    out.texture = texture.id();
    out.size = glm::vec2(size);
    out.border = sprite.border;
    out.translucent = AnyTranslucent(bitmap);
    out.found = true;
    return out;
}

}  // namespace engine
