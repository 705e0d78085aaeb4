#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/AudioClip.h"
#include "engine/data/Sprite.h"
#include "engine/data/Template.h"

namespace engine {

// Assets by logical path and kind, read from the asset root on first use and kept for the run:
//   text      "refdata/floor"          <root>/refdata/floor.txt, else <root>/refdata/floor.json
//   template  "ui/Win_ShopWindow"      <root>/ui/Win_ShopWindow.json
//   sprite    "Atlas/UI/coin_02"       the entry "coin_02" of the atlas <root>/Atlas/UI.json
//   audio     "Sound/up"               <root>/Sound/up.wav
// Each kind is looked up only where that kind lives, so a path of another kind is simply missing (an atlas
// file is not a template either). A missing resource gives nullptr and one warning per path and kind.
// Resources added in memory take the place of files of the same path and kind. Main thread only.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);  // also forgets everything cached
    static const std::filesystem::path& root();

    static std::shared_ptr<const std::string> LoadText(std::string_view path);
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    static std::shared_ptr<const AudioClip> LoadAudio(std::string_view path);

    static void AddText(std::string path, std::string text);
    // The template is read on first load, so templates it nests may be added after it.
    static void AddTemplate(std::string path, std::string json);
    // A whole atlas document, {"sprites": {...}}, under its atlas path ("Atlas/UI").
    static void AddAtlas(std::string atlasPath, std::string json);
    static void AddAudio(std::string path, float lengthSeconds = 0.0f);

    // Forgets cached and added resources (the root stays).
    static void Clear();
};

}  // namespace engine
