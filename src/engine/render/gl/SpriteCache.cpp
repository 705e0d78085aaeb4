/*
 * Turns a sprite path into a texture with its coordinates, making the picture on first request and
 * keeping the result in a map. Get finds or adds the entry, and Resolve decides how much of it is
 * out of date: an entry with its own texture stays as it is, a new atlas generation means a full
 * Load, and a changed atlas size only new coordinates through TakePlace. Load falls back to white
 * when it gets no picture, and to a separate texture when the atlas does not take it.
 */
#include "engine/render/gl/SpriteCache.h"

#include <stb/stb_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/Sprite.h"
#include "engine/render/gl/FontLibrary.h"
#include "engine/render/gl/ShapeRaster.h"
#include "engine/render/gl/UiAtlas.h"

namespace engine {
namespace {

constexpr float kShapeScale = 2.0f;  // shape texture pixels per sprite pixel
constexpr int kAtlasLimit = 512;     // larger pictures get textures of their own
// Keys for the built-in pictures; sprite paths never start with a control character.
constexpr std::string_view kWhite = "\x01white";
constexpr std::string_view kDot = "\x01dot";

// Looks at every fourth byte from 3, the alpha values. 250 and above counts as opaque, so tiny
// rounding in an edge does not make a sprite translucent.
bool AnyTranslucent(const Bitmap& bitmap) {
    for (size_t i = 3; i < bitmap.pixels.size(); i += 4) {
        if (bitmap.pixels[i] < 250) return true;
    }
    return false;
}

Bitmap LoadPng(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand any file to RGBA, so the data has the same length as
    // the bitmap's pixels.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    Bitmap out;
    if (!data) return out;
    out = Bitmap(w, h);
    std::copy_n(data, out.pixels.size(), out.pixels.data());
    stbi_image_free(data);
    return out;
}

Bitmap White() {
    Bitmap white(4, 4);
    std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
    return white;
}

// The picture of a sprite, and its size in sprite pixels.
Bitmap Picture(const Sprite& sprite, FontLibrary& fonts, glm::vec2& size) {
    // A missing or negative side becomes 64, each axis on its own.
    const glm::ivec2 own{sprite.size.x > 0 ? sprite.size.x : 64, sprite.size.y > 0 ? sprite.size.y : 64};
    size = glm::vec2(own);
    switch (sprite.kind) {
        case SpriteKind::Shape:
            return RasterizeShape(sprite, static_cast<int>(own.x * kShapeScale),
                                  static_cast<int>(own.y * kShapeScale), kShapeScale);
        case SpriteKind::Emoji: {
            const Bitmap picture = fonts.RenderEmojiPicture(sprite.emoji);
            if (picture.empty()) return {};
            // Twice the sprite's size, but never larger than the font's own picture (it is a bitmap font).
            float w = own.x * kShapeScale;
            float h = own.y * kShapeScale;
            // The larger ratio wins, so the box shrinks only until one side meets the picture. A
            // 100 by 50 picture for a 200 by 200 box gives max(0.5, 0.25) = 0.5, a box of 100 by
            // 100.
            const float shrink = std::min(1.0f, std::max(static_cast<float>(picture.width) / w,
                                                         static_cast<float>(picture.height) / h));
            return FitInside(picture, std::max(1, static_cast<int>(w * shrink)),
                             std::max(1, static_cast<int>(h * shrink)));
        }
        case SpriteKind::Image: {
            const std::string file = (Resources::root() / sprite.file).string();
            Bitmap png = LoadPng(file);
            if (png.empty()) Log::Warning("Sprite {}: cannot read the picture {}", sprite.path, file);
            return png;
        }
    }
    return {};
}

}  // namespace

SpriteCache::SpriteCache(FontLibrary& fonts, UiAtlas& atlas) : m_fonts(fonts), m_atlas(atlas) {}

SpriteCache::~SpriteCache() = default;

const SpriteTexture& SpriteCache::Get(std::string_view path) {
    const std::string_view key = path.empty() ? kWhite : path;
    auto it = m_sprites.find(key);
    // The lookup works on the view itself; a std::string is made only for a new path.
    if (it == m_sprites.end()) it = m_sprites.emplace(std::string(key), Entry{}).first;
    return Resolve(key, it->second);
}

const SpriteTexture& SpriteCache::Dot() {
    return Get(kDot);
}

const SpriteTexture& SpriteCache::Resolve(std::string_view key, Entry& entry) {
    // Has to come first: Load does not update the generation of an entry with its own texture, so
    // the next test could load it again on each call.
    if (entry.own.id()) return entry.sprite;
    if (entry.generation != m_atlas.generation()) {
        Load(key, entry);
    } else if (entry.atlasSize != m_atlas.size()) {
        TakePlace(entry);  // the atlas grew: same place, new texture positions
    }
    return entry.sprite;
}

void SpriteCache::Prepare() {
    m_atlas.Prepare();
}

void SpriteCache::TakePlace(Entry& entry) {
    SpriteTexture& s = entry.sprite;
    entry.atlasSize = m_atlas.size();
    s.texture = m_atlas.texture();
    s.uv0 = m_atlas.UvMin(entry.rect);
    s.uv1 = m_atlas.UvMax(entry.rect);
    // Both corners move to the middle of the white square, so a stretched quad reads one spot and
    // no neighbouring picture bleeds in at the edges.
    if (entry.point) s.uv0 = s.uv1 = (s.uv0 + s.uv1) * 0.5f;
}

void SpriteCache::Load(std::string_view key, Entry& entry) {
    Bitmap bitmap;
    glm::vec2 size{4.0f};
    glm::vec4 border{0.0f};
    if (key == kDot) {
        bitmap = SoftDot(64);
        size = glm::vec2(64.0f);
    } else if (key != kWhite) {
        const std::shared_ptr<const Sprite> sprite = Resources::LoadSprite(key);
        if (sprite) {
            bitmap = Picture(*sprite, m_fonts, size);
            border = sprite->border;
        }
    }
    // The white key arrives here with an empty bitmap, as do a sprite that was not found and a
    // picture that could not be made. Size and border are reset too, since Picture may have set
    // the size before failing.
    const bool white = bitmap.empty();
    if (white) {
        bitmap = White();
        size = glm::vec2(4.0f);
        border = glm::vec4(0.0f);
    }
    SpriteTexture& s = entry.sprite;
    s.size = size;
    s.border = border;
    s.translucent = AnyTranslucent(bitmap);
    std::optional<PackedRect> place;
    // 512 by 512 still tries the atlas, while 513 on either side does not. Place can also find no
    // room, and both cases end in the entry's own texture.
    if (bitmap.width <= kAtlasLimit && bitmap.height <= kAtlasLimit) place = m_atlas.Place(bitmap);
    if (!place) {
        entry.own.Upload(bitmap, true);
        s.texture = entry.own.id();
        // The picture's rows run from the top down, so the lower-left corner reads v = 1.
        s.uv0 = {0.0f, 1.0f};
        s.uv1 = {1.0f, 0.0f};
        return;
    }
    // Placing may have started the atlas over; the entry belongs to the generation it landed in.
    entry.rect = *place;
    entry.generation = m_atlas.generation();
    // TakePlace reads the rectangle and this flag, so both are set before it runs.
    entry.point = white;
    TakePlace(entry);
}

}  // namespace engine
