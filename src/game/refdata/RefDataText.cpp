/*
 * Finds a table's text by logical path, through an installed source or from a .txt file below the
 * root folder. Load_RefData builds the path and calls Read, which picks the source or ReadFile.
 * The source and root are static state without a lock, so set them before loading starts.
 */
#include "game/refdata/RefDataText.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace {

RefDataText::Source& InstalledSource() {
    static RefDataText::Source source;
    return source;
}

std::filesystem::path& Root() {
    static std::filesystem::path root = "assets";
    return root;
}

}  // namespace

void RefDataText::SetSource(Source source) {
    InstalledSource() = std::move(source);
}

const RefDataText::Source& RefDataText::GetSource() {
    return InstalledSource();
}

void RefDataText::SetAssetRoot(std::filesystem::path root) {
    Root() = std::move(root);
}

const std::filesystem::path& RefDataText::AssetRoot() {
    return Root();
}

std::optional<std::string> RefDataText::ReadFile(const std::filesystem::path& root,
                                                 std::string_view logicalPath) {
    std::filesystem::path path = root / std::filesystem::path(std::string(logicalPath) + ".txt");
    std::error_code error;
    // The error_code overload does not throw; a missing file or a folder simply gives nullopt.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::optional<std::string> RefDataText::Read(std::string_view logicalPath) {
    // An installed source has the last word: its nullopt does not fall back to the disk.
    if (const Source& source = InstalledSource()) return source(logicalPath);
    return ReadFile(Root(), logicalPath);
}

void RefDataText::Load_RefData(std::string_view name,
                               const std::function<void(const TextResource*)>& callback) {
    const std::string path = "refdata/" + std::string(name);
    std::optional<std::string> text = Read(path);
    if (!text) {
        engine::Log::Error("Failed Load_RefData from {}", path);
        if (callback) callback(nullptr);
        return;
    }
    // Lives only until this function returns, so the callback must not keep the pointer.
    const TextResource resource{std::string(name), std::move(*text)};
    if (callback) callback(&resource);
}
