/*
 * Finds texts, templates, sprites and sounds by logical path and caches the results in one
 * process-wide store. A load looks in the cache, then in what was added in memory, then on disk
 * under the root; failures are cached too, so a missing file is not searched for again until the
 * cache is dropped. Adding an asset or changing the root drops the cached results it could make
 * stale. Sprites take a detour: the whole atlas is loaded and cached, and the entry is picked from
 * it.
 */
#include "engine/data/Resources.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/AssetHeaders.h"
#include "engine/data/SpriteAtlas.h"

namespace engine {
namespace {

// std::less<> lets find() take a string_view without building a std::string.
template <class T>
using ByPath = std::map<std::string, T, std::less<>>;

struct Store {
    std::filesystem::path root = "assets";
    // Added in memory.
    ByPath<std::string> texts;
    ByPath<std::string> templates;
    ByPath<std::string> atlases;
    ByPath<float> clips;
    // Loaded; nullptr (or an empty atlas) remembers a miss.
    ByPath<std::shared_ptr<const std::string>> loadedTexts;
    ByPath<std::shared_ptr<const Template>> loadedTemplates;
    ByPath<SpriteAtlas> loadedAtlases;
    ByPath<std::shared_ptr<const AudioClip>> loadedClips;
    std::set<std::string, std::less<>> missingSprites;  // reported already

    // Leaves the root and the assets added in memory in place, so results can be made again from
    // them.
    void ForgetLoaded() {
        missingSprites.clear();
        loadedTexts.clear();
        loadedTemplates.clear();
        loadedAtlases.clear();
        loadedClips.clear();
    }
};

Store& Get() {
    static Store store;
    return store;
}

// Logical paths stay inside the asset root.
bool IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find("//") != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // Whole parts are compared: "a/../b" is refused at its second part, while "a/..b" passes.
        if (part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// "Sound/up" with ".wav" becomes assets/Sound/up.wav under the default root. The path is not
// checked here, so callers run IsValidPath first.
std::filesystem::path FileFor(std::string_view path, std::string_view extension) {
    return Get().root / fmt::format("{}{}", path, extension);
}

// An empty file is a success with empty text; out is untouched when the file cannot be opened.
bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = std::move(text).str();
    return true;
}

void ReportMissing(std::string_view kind, std::string_view path, std::string_view lookedFor) {
    Log::Warning("no {} \"{}\" ({})", kind, path, lookedFor);
}

// emplace does not overwrite, so this suits a path whose lookup has just missed. A null value is
// stored as well and marks the miss.
template <class T>
std::shared_ptr<const T> Remember(ByPath<std::shared_ptr<const T>>& cache, std::string_view path,
                                  std::shared_ptr<const T> value) {
    cache.emplace(std::string(path), value);
    return value;
}

// Text added in memory wins over a file and needs no path check, since it does not touch the disk.
// A .txt file hides a .json file of the same name.
std::shared_ptr<const std::string> ReadText(std::string_view path) {
    Store& store = Get();
    if (auto added = store.texts.find(path); added != store.texts.end()) {
        return std::make_shared<const std::string>(added->second);
    }
    if (!IsValidPath(path)) return nullptr;
    std::string text;
    for (std::string_view extension : {".txt", ".json"}) {
        if (ReadFile(FileFor(path, extension), text))
            return std::make_shared<const std::string>(std::move(text));
    }
    return nullptr;
}

// Invalid JSON is logged here and then also counts as missing, so LoadTemplate adds its own
// warning.
std::shared_ptr<const Template> ReadTemplate(std::string_view path) {
    Store& store = Get();
    std::string text;
    if (auto added = store.templates.find(path); added != store.templates.end()) {
        text = added->second;
    } else if (!IsValidPath(path) || !ReadFile(FileFor(path, ".json"), text)) {
        return nullptr;
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("{}.json: not valid JSON: {}", path, error.what());
        return nullptr;
    }
    if (IsSpriteAtlasDocument(document)) return nullptr;  // a sprite atlas, not a template
    return Template::FromJson(document, std::string(path));
}

// An entry is stored on failure as well, so a bad or absent atlas is not read on every lookup. The
// reference stays valid while other atlases are loaded, because std::map does not move its nodes,
// but not after this entry is erased.
const SpriteAtlas& AtlasAt(std::string_view atlasPath) {
    Store& store = Get();
    if (auto loaded = store.loadedAtlases.find(atlasPath); loaded != store.loadedAtlases.end()) {
        return loaded->second;
    }
    SpriteAtlas sprites;
    std::string text;
    bool found = false;
    if (auto added = store.atlases.find(atlasPath); added != store.atlases.end()) {
        text = added->second;
        found = true;
    } else if (IsValidPath(atlasPath)) {
        found = ReadFile(FileFor(atlasPath, ".json"), text);
    }
    if (found) {
        const std::string fileName = fmt::format("{}.json", atlasPath);
        try {
            const nlohmann::json document = nlohmann::json::parse(text);
            // A template or other JSON document at that path is not an atlas: its sprites are missing.
            if (IsSpriteAtlasDocument(document))
                sprites = ParseSpriteAtlas(document, atlasPath, fileName, store.root);
        } catch (const nlohmann::json::exception& error) {
            Log::Error("{}: not valid JSON: {}", fileName, error.what());
        }
    }
    return store.loadedAtlases.emplace(std::string(atlasPath), std::move(sprites)).first->second;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    Get().root = std::move(root);
    // Cached results, misses included, came from the old root.
    Get().ForgetLoaded();
}

const std::filesystem::path& Resources::root() {
    return Get().root;
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    Store& store = Get();
    if (auto loaded = store.loadedTexts.find(path); loaded != store.loadedTexts.end()) return loaded->second;
    auto text = Remember(store.loadedTexts, path, ReadText(path));
    if (!text) ReportMissing("text", path, fmt::format("{0}.txt or {0}.json", path));
    return text;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    Store& store = Get();
    if (auto loaded = store.loadedTemplates.find(path); loaded != store.loadedTemplates.end()) {
        return loaded->second;
    }
    auto made = Remember(store.loadedTemplates, path, ReadTemplate(path));
    if (!made) ReportMissing("template", path, fmt::format("{}.json", path));
    return made;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    const size_t slash = path.rfind('/');
    // The last slash splits the path: "UI/icons/star" is entry "star" of atlas "UI/icons". A path
    // with no slash, or with nothing before or after it, skips the atlas lookup and is reported as
    // missing.
    if (slash != std::string_view::npos && slash > 0 && slash + 1 < path.size()) {
        const SpriteAtlas& atlas = AtlasAt(path.substr(0, slash));
        if (auto entry = atlas.find(path.substr(slash + 1)); entry != atlas.end()) return entry->second;
    }
    // Misses are remembered as an empty atlas or a missing entry; report each path once.
    if (Get().missingSprites.insert(std::string(path)).second) {
        ReportMissing(
            "sprite", path,
            slash == std::string_view::npos
                ? std::string("a sprite path is \"<atlas>/<entry>\"")
                : fmt::format("entry \"{}\" of {}.json", path.substr(slash + 1), path.substr(0, slash)));
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> Resources::LoadAudio(std::string_view path) {
    Store& store = Get();
    if (auto loaded = store.loadedClips.find(path); loaded != store.loadedClips.end()) return loaded->second;
    std::shared_ptr<AudioClip> clip;
    if (auto added = store.clips.find(path); added != store.clips.end()) {
        clip = std::make_shared<AudioClip>();
        clip->length = added->second;
    } else if (IsValidPath(path)) {
        const std::filesystem::path file = FileFor(path, ".wav");
        std::error_code error;
        // The error_code overload turns a file system failure into false instead of an exception.
        if (std::filesystem::is_regular_file(file, error)) {
            clip = std::make_shared<AudioClip>();
            clip->file = file;
            // A file whose header gives no length still yields a clip, with length 0.
            clip->length = ReadWavLength(file).value_or(0.0f);
        }
    }
    if (clip) clip->path = std::string(path);
    // The type is named because it cannot be deduced from a pointer to a non-const AudioClip.
    auto result = Remember<AudioClip>(store.loadedClips, path, clip);
    if (!result) ReportMissing("sound", path, fmt::format("{}.wav", path));
    return result;
}

void Resources::AddText(std::string path, std::string text) {
    // The erase has to come before path is moved from. Pointers already handed out keep the old
    // text.
    Get().loadedTexts.erase(path);
    Get().texts[std::move(path)] = std::move(text);
}

void Resources::AddTemplate(std::string path, std::string json) {
    // Templates nest one another: any loaded one may hold a copy of the old version.
    Get().loadedTemplates.clear();
    // The JSON is parsed on the next load, so a mistake in it shows up there and not here.
    Get().templates[std::move(path)] = std::move(json);
}

void Resources::AddAtlas(std::string atlasPath, std::string json) {
    Get().loadedAtlases.erase(atlasPath);
    // Reports are kept by full sprite path and dropped together, so a sprite still missing from
    // another atlas will be warned about again.
    Get().missingSprites.clear();
    Get().atlases[std::move(atlasPath)] = std::move(json);
}

void Resources::AddAudio(std::string path, float lengthSeconds) {
    Get().loadedClips.erase(path);
    Get().clips[std::move(path)] = lengthSeconds;
}

// Unlike SetRoot, this also drops the assets added in memory; the root stays.
void Resources::Clear() {
    Store& store = Get();
    store.texts.clear();
    store.templates.clear();
    store.atlases.clear();
    store.clips.clear();
    store.ForgetLoaded();
}

}  // namespace engine
