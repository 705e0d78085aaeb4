#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/refdata/D2TableMgr.h"

// Where table text comes from. By default "refdata/floor" is read from <asset root>/refdata/floor.txt; a
// resource loader (or a test) can install its own source instead.
class RefDataText {
public:
    using Source = std::function<std::optional<std::string>(std::string_view logicalPath)>;

    // nullptr (an empty function) goes back to reading files under the asset root.
    static void SetSource(Source source);
    static const Source& GetSource();
    static void SetAssetRoot(std::filesystem::path root);
    static const std::filesystem::path& AssetRoot();

    // The text of a logical path, or nullopt when there is none.
    static std::optional<std::string> Read(std::string_view logicalPath);
    // Reads "refdata/" + name; logs "Failed Load_RefData from <path>" when it is missing. Then calls back
    // with the resource, or with nullptr.
    static void Load_RefData(std::string_view name, const std::function<void(const TextResource*)>& callback);

    // <root>/<logicalPath>.txt, or nullopt when the file cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& root,
                                               std::string_view logicalPath);
};
