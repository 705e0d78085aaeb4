/*
 * Turns JSON text into a finished object tree and looks objects and components up in it. Parse
 * deals with syntax errors and passes the document to FromJson, which has TemplateParser build the
 * tree and then stores its node count.
 */
#include "engine/data/Template.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/data/TemplateParser.h"

namespace engine {
namespace {

// Counts the node itself too, so a leaf gives 1.
std::size_t CountNodes(const TemplateNode& node) {
    std::size_t count = 1;
    for (const TemplateNode& child : node.children)
        count += CountNodes(child);
    return count;
}

}  // namespace

const TemplateNode* TemplateNode::Find(std::string_view path) const {
    const TemplateNode* current = this;
    while (!path.empty() && current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const TemplateNode* next = nullptr;
        for (const TemplateNode& child : current->children) {
            if (child.name == part) {
                next = &child;
                break;
            }
        }
        current = next;
        // "a/b" leaves "b" after the first pass; the second finds no slash, and the empty rest
        // ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

const TemplateComponent* TemplateNode::FindComponent(std::string_view type) const {
    for (const TemplateComponent& component : components) {
        if (component.type == type) return &component;
    }
    return nullptr;
}

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string path) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("{}.json: not valid JSON: {}", path, error.what());
        return nullptr;
    }
    return FromJson(document, std::move(path));
}

std::shared_ptr<const Template> Template::FromJson(const nlohmann::json& document, std::string path) {
    if (!document.is_object()) {
        Log::Error("{}.json: a template must be a JSON object", path);
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot be used here.
    std::shared_ptr<Template> made(new Template());
    made->m_path = std::move(path);
    made->m_root = TemplateParser(made->m_path).ParseRoot(document);
    // Counted after nested templates have been expanded, so their objects are included.
    made->m_nodeCount = CountNodes(made->m_root);
    return made;
}

}  // namespace engine
