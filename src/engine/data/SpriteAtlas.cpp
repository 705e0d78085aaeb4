/*
 * Turns the "sprites" object of an atlas JSON document into a map of immutable sprite
 * descriptions. ParseSpriteAtlas checks the document first, then wraps each entry in a FieldReader
 * labelled with file and entry name and passes it to ReadEntry, which picks the kind and hands
 * shapes on to ReadShape. A null result drops that one entry and the loop carries on, so one bad
 * entry doesn't cost the others.
 */
#include "engine/data/SpriteAtlas.h"

#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/AssetHeaders.h"
#include "engine/data/FieldReader.h"

namespace engine {
namespace {

struct ShapeName {
    std::string_view name;
    SpriteShape shape;
};
// Matched exactly, case included. A shape added here also has to be named in ReadShape's error
// text.
constexpr std::array<ShapeName, 4> kShapes{{{"roundedRect", SpriteShape::RoundedRect},
                                            {"circle", SpriteShape::Circle},
                                            {"star", SpriteShape::Star},
                                            {"gradient", SpriteShape::Gradient}}};

bool ReadShape(const FieldReader& entry, Sprite& sprite) {
    std::string name;
    if (!entry.Get("shape", name)) return false;
    for (const ShapeName& known : kShapes) {
        if (known.name == name) {
            sprite.shape = known.shape;
            entry.Get("color", sprite.color);
            // Must come before endColor is read: done afterwards, this copy would overwrite the
            // entry's own end colour.
            sprite.endColor = sprite.color;
            entry.Get("endColor", sprite.endColor);
            entry.Get("vertical", sprite.vertical);
            entry.Get("radius", sprite.radius);
            entry.Get("points", sprite.points);
            entry.Get("innerRatio", sprite.innerRatio);
            return true;
        }
    }
    entry.Error("shape", "expected roundedRect, circle, star or gradient");
    return false;
}

// One entry, or nothing after logging why not.
std::shared_ptr<const Sprite> ReadEntry(const FieldReader& entry, std::string path,
                                        const std::filesystem::path& assetRoot) {
    if (!entry.json().is_object()) {
        Log::Error("{}: expected an object", entry.where());
        return nullptr;
    }
    // Counts the kind keys present: an entry with both "emoji" and "file" gives 2 and one with
    // none gives 0, and both are refused.
    const int kinds = static_cast<int>(entry.Has("emoji")) + static_cast<int>(entry.Has("shape")) +
                      static_cast<int>(entry.Has("file"));
    if (kinds != 1) {
        Log::Error("{}: give exactly one of \"emoji\", \"shape\" or \"file\"", entry.where());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::move(path);
    if (entry.Has("emoji")) {
        sprite->kind = SpriteKind::Emoji;
        if (!entry.Get("emoji", sprite->emoji)) return nullptr;
    } else if (entry.Has("shape")) {
        sprite->kind = SpriteKind::Shape;
        if (!ReadShape(entry, *sprite)) return nullptr;
    } else {
        sprite->kind = SpriteKind::Image;
        if (!entry.Get("file", sprite->file)) return nullptr;
        // An image whose size can't be read is still kept, at 0x0 unless the entry gives a "size".
        if (auto size = ReadPngSize(assetRoot / sprite->file)) sprite->size = *size;
    }
    glm::vec2 size{0.0f};
    // Overrides the PNG's size; fractions are cut off, so 32.9 becomes 32.
    if (entry.Get("size", size)) sprite->size = glm::ivec2(size);
    // Only a size of zero on both axes gets the 64x64 default; 0x32 stays as it is.
    if (sprite->size == glm::ivec2(0) && sprite->kind != SpriteKind::Image) sprite->size = glm::ivec2(64);
    entry.Get("border", sprite->border);
    return sprite;
}

}  // namespace

bool IsSpriteAtlasDocument(const nlohmann::json& document) {
    // The order matters: indexing a const document by a key it lacks is undefined behaviour, so
    // contains has to run first.
    return document.is_object() && document.contains("sprites") && document["sprites"].is_object();
}

SpriteAtlas ParseSpriteAtlas(const nlohmann::json& atlas, std::string_view atlasPath,
                             std::string_view fileName, const std::filesystem::path& assetRoot) {
    SpriteAtlas sprites;
    if (!IsSpriteAtlasDocument(atlas)) {
        Log::Error("{}: an atlas needs a \"sprites\" object", fileName);
        return sprites;
    }
    for (const auto& [name, value] : atlas["sprites"].items()) {
        FieldReader entry(value, fmt::format("{}: {}", fileName, name));
        if (auto sprite = ReadEntry(entry, fmt::format("{}/{}", atlasPath, name), assetRoot)) {
            // Keyed by the bare entry name, while the sprite's own path carries the atlas prefix.
            sprites.emplace(name, std::move(sprite));
        }
    }
    return sprites;
}

}  // namespace engine
