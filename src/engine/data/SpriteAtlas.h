#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/Sprite.h"

namespace engine {

// The sprites of one atlas file, by entry name. The file is {"sprites": {"<name>": <entry>, ...}}; see
// assets/README.md for the entry kinds.
using SpriteAtlas = std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>;

// Reads every entry of an atlas; a malformed entry is logged (naming `fileName` and the entry) and left out.
// `atlasPath` ("Atlas/UI") prefixes each sprite's logical path; `assetRoot` locates image files for their
// pixel size.
SpriteAtlas ParseSpriteAtlas(const nlohmann::json& atlas, std::string_view atlasPath,
                             std::string_view fileName, const std::filesystem::path& assetRoot);

// Whether a JSON document is an atlas (and so not a template).
bool IsSpriteAtlasDocument(const nlohmann::json& document);

}  // namespace engine
