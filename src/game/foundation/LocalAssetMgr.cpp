/*
 * Loads tables, templates, sprites and sounds by short name. A loader puts a fixed prefix before
 * the name, asks engine::Resources for that path and, when nothing comes back, logs an error with
 * the path and hands the null on, so callers must test the result. ExplainInEnglish reads those
 * error texts back and cuts the path out of them, so a loader's message and its gloss must change
 * together.
 */
#include "game/foundation/LocalAssetMgr.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

void LocalAssetMgr::Load_RefData(std::string_view name, const TextCallback& callback) {
    std::string path = std::string(basic_refdata) + std::string(name);
    std::shared_ptr<const std::string> text = engine::Resources::LoadText(path);
    if (!text) engine::Log::Error("Failed Load_RefData from " + path);
    // Runs before the method returns, and after a failure too, with a null pointer. An empty
    // std::function is skipped because calling it would throw.
    if (callback) callback(text);
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UI(std::string_view name) {
    std::string path = std::string(basic_ui) + "Win_" + std::string(name);
    auto found = engine::Resources::LoadTemplate(path);
    // The gloss table looks for "UIPrb_Local", so this wording must stay although it differs from
    // the method's name.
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

std::string LocalAssetMgr::ExplainInEnglish(std::string_view line) {
    struct Gloss {
        std::string_view prefix, suffix, english;  // {} in english: the path between prefix and suffix
    };
    // No prefix here begins another, so the order of the rows does not matter.
    constexpr Gloss kGlosses[] = {
        {"Failed Load_RefData from ", "", "the design table {}.txt is missing or cannot be read"},
        {"Failed UIPrb_Local from ", "", "the window template {}.json is missing or damaged"},
        {"Failed Load_UIPrefab from ", "", "the interface part {}.json is missing or damaged"},
        {"Failed Load_Prefab from ", "", "the scene template {}.json is missing or damaged"},
        {"Failed Load_Music from ", "", "the sound file of {} is missing or damaged"},
        {"Load_UISprite: sprite = ", ", failed!", "no atlas under Atlas/ has the sprite {}"},
    };
    for (const Gloss& gloss : kGlosses) {
        if (line.substr(0, gloss.prefix.size()) != gloss.prefix) continue;
        std::string_view path = line.substr(gloss.prefix.size());
        if (!gloss.suffix.empty()) {
            // The length is tested first: for a shorter path the unsigned subtraction below would
            // wrap and substr would throw.
            if (path.size() < gloss.suffix.size() ||
                path.substr(path.size() - gloss.suffix.size()) != gloss.suffix)
                continue;
            path.remove_suffix(gloss.suffix.size());
        }
        // The pattern is picked at run time, hence fmt::runtime. "Failed Load_Music from
        // Sound/bgm" gives "the sound file of Sound/bgm is missing or damaged".
        return fmt::format(fmt::runtime(gloss.english), path);
    }
    return {};
}
