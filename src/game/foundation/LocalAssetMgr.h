#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/AudioClip.h"
#include "engine/data/Sprite.h"
#include "engine/data/Template.h"
#include "game/foundation/Singleton.h"

// Turns a short asset name into a resource path by kind and loads it, logging what is missing.
class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    static constexpr std::string_view basic_ui = "ui/";
    static constexpr std::string_view basic_refdata = "refdata/";
    static constexpr std::string_view basic_music = "Sound/";

    using TextCallback = std::function<void(std::shared_ptr<const std::string>)>;

    // "refdata/" + name; the callback gets the text, or nullptr after "Failed Load_RefData from <path>".
    void Load_RefData(std::string_view name, const TextCallback& callback);
    std::shared_ptr<const engine::Template> Load_UI(std::string_view name);        // "ui/Win_" + name
    std::shared_ptr<const engine::Template> Load_UIPrefab(std::string_view name);  // "ui/Prefab/" + name
    std::shared_ptr<const engine::Template> Load_Prefab(std::string_view name);    // "Prefab/" + name
    std::shared_ptr<const engine::Sprite> Load_UISprite(std::string_view pack, std::string_view name);
    std::shared_ptr<const engine::AudioClip> Load_Music(std::string_view name);  // "Sound/" + name

    // What one of the loaders' error lines means, in plain English naming the file; empty for other lines.
    static std::string ExplainInEnglish(std::string_view line);
};
