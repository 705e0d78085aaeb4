#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace engine {

// One component of a template object: a registered type name and the fields its loader reads.
struct TemplateComponent {
    std::string type;
    bool enabled = true;
    nlohmann::json fields;  // an object, or null when the template gives none
    std::string where;      // "ui/Win_X.json: Win_X/Buy (Button)", for error messages
    // Object references in `fields` are paths from the root of the file that wrote the component: that root
    // is this many levels above the component's object.
    int rootUp = 0;
    mutable bool reported = false;  // an unknown type is reported once per template, not per instance
};

// One object of a template, with nested templates already expanded into it.
struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    bool layerSet = false;  // written in the file (else taken from the parent)
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;

    // The descendant at "a/b/c" (first child of each name); "" is this node.
    const TemplateNode* Find(std::string_view path) const;
    const TemplateComponent* FindComponent(std::string_view type) const;
};

// An object tree read once from JSON and never changed afterwards; Instantiate copies it into the scene.
// Templates are shared: whatever instantiates from one may keep it alive.
class Template : public std::enable_shared_from_this<Template> {
public:
    // Reads a template document. `path` is its logical path ("ui/Win_ShopWindow"), used for the root's
    // default name, for nested-template cycles and in every message. Not JSON, or not an object: one error
    // and nullptr. Mistakes inside the tree are logged with the file and object path and skipped.
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string path);
    static std::shared_ptr<const Template> FromJson(const nlohmann::json& document, std::string path);

    const std::string& path() const { return m_path; }
    std::string fileName() const { return m_path + ".json"; }
    const TemplateNode& root() const { return m_root; }
    std::size_t nodeCount() const { return m_nodeCount; }

private:
    Template() = default;

    std::string m_path;
    TemplateNode m_root;
    std::size_t m_nodeCount = 0;
};

}  // namespace engine
