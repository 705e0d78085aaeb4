#pragma once

#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/Template.h"

namespace engine {

// Turns one template document into its node tree, expanding nested templates through Resources. Every
// mistake is logged as "<file>: <object path>: <what>" and skipped, so the rest of the tree still loads.
class TemplateParser {
public:
    explicit TemplateParser(std::string path);

    TemplateNode ParseRoot(const nlohmann::json& document);

private:
    TemplateNode ParseObject(const nlohmann::json& object, const std::string& parentPath, int depth,
                             int parentLayer, std::string_view defaultName);
    // Starts the node from the nested template it names; false (logged) when there is none.
    bool StartFromNested(const nlohmann::json& object, const std::string& where, TemplateNode& node);
    void ReadPlacement(const nlohmann::json& object, const std::string& objectPath, TemplateNode& node);
    bool ReadLayer(const nlohmann::json& value, const std::string& objectPath, int& layer);
    void ReadComponents(const nlohmann::json& list, const std::string& objectPath, int depth,
                        TemplateNode& node);
    void ApplyOverrides(const nlohmann::json& list, const std::string& objectPath, TemplateNode& node);
    void CheckKeys(const nlohmann::json& object, const std::string& objectPath,
                   std::span<const std::string_view> allowed);
    void Error(const std::string& objectPath, std::string_view message) const;

    std::string m_path;
    std::string m_file;
};

// Gives `node` and every descendant that takes its layer from its parent the layer `layer`.
void SetInheritedLayer(TemplateNode& node, int layer);

}  // namespace engine
