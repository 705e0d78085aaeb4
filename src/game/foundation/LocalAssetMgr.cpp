/*
 * Builds a resource path from a fixed prefix for the kind of asset and the caller's name, asks
 * engine::Resources for it, and logs the full path when nothing comes back. The template, sprite
 * and audio loaders then return the null pointer as it is, so callers must check it. Text goes to
 * a callback instead. Nothing is kept here between calls.
 */
#include "game/foundation/LocalAssetMgr.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

void LocalAssetMgr::Load_RefData(std::string_view name, const TextCallback& callback) {
    std::string path = std::string(basic_refdata) + std::string(name);
    std::shared_ptr<const std::string> text = engine::Resources::LoadText(path);
    if (!text) engine::Log::Error("Failed Load_RefData from " + path);
    // Runs before Load_RefData returns, after a failed load as well. An empty callback is skipped
    // because calling an empty std::function throws.
    if (callback) callback(text);
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UI(std::string_view name) {
    std::string path = std::string(basic_ui) + "Win_" + std::string(name);
    auto found = engine::Resources::LoadTemplate(path);
    if (!found) engine::Log::Error("Failed UIPrb_Local from " + path);
    return found;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UIPrefab(std::string_view name) {
    std::string path = std::string(basic_ui) + "Prefab/" + std::string(name);
    auto found = engine::Resources::LoadTemplate(path);
    if (!found) engine::Log::Error("Failed Load_UIPrefab from " + path);
    return found;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Prefab(std::string_view name) {
    std::string path = "Prefab/" + std::string(name);
    auto found = engine::Resources::LoadTemplate(path);
    if (!found) engine::Log::Error("Failed Load_Prefab from " + path);
    return found;
}

std::shared_ptr<const engine::Sprite> LocalAssetMgr::Load_UISprite(std::string_view pack,
                                                                   std::string_view name) {
    // Pack "common" with name "coin" gives "Atlas/common/coin".
    std::string path = fmt::format("Atlas/{0}/{1}", pack, name);
    auto found = engine::Resources::LoadSprite(path);
    if (!found) engine::Log::Error("Load_UISprite: sprite = " + path + ", failed!");
    return found;
}

std::shared_ptr<const engine::AudioClip> LocalAssetMgr::Load_Music(std::string_view name) {
    std::string path = std::string(basic_music) + std::string(name);
    auto found = engine::Resources::LoadAudio(path);
    if (!found) engine::Log::Error("Failed Load_Music from " + path);
    return found;
}
