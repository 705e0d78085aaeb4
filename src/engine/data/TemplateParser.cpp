/*
 * Builds a tree of template nodes from a JSON document, logging mistakes with file and object path
 * and carrying on with the rest. ParseRoot puts the path on a per-thread stack, which is how a
 * template that nests itself is noticed, and ParseObject then recurses through the children. For
 * each object the nested template comes first, then the object's own values, components and
 * children, and overrides last. That order lets a file change what it nests, and must be kept.
 */
#include "engine/data/TemplateParser.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

// These lists serve the unknown-key check alone: a key newly read by the parser must be added here
// as well, or it is reported although it works. "comment" is accepted but not read, which leaves
// room for notes in the JSON.
constexpr std::array<std::string_view, 11> kObjectKeys = {"name",     "active",    "layer",      "position",
                                                          "rotation", "scale",     "components", "children",
                                                          "template", "overrides", "comment"};
constexpr std::array<std::string_view, 4> kComponentKeys = {"type", "enabled", "fields", "comment"};
constexpr std::array<std::string_view, 9> kOverrideKeys = {
    "path", "name", "active", "layer", "position", "rotation", "scale", "fields", "comment"};

// Templates being read right now, outermost first: a nested template already on this list would nest itself.
std::vector<std::string>& ParsingStack() {
    thread_local std::vector<std::string> stack;
    return stack;
}

// Popping in the destructor keeps the stack balanced on early returns and exceptions. A copy would
// pop a second time, hence the deleted copy operations.
struct ParsingScope {
    explicit ParsingScope(const std::string& path) { ParsingStack().push_back(path); }
    ~ParsingScope() { ParsingStack().pop_back(); }
    ParsingScope(const ParsingScope&) = delete;
    ParsingScope& operator=(const ParsingScope&) = delete;
};

// An empty parent adds no slash, so the root's path is just its name.
std::string JoinPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : fmt::format("{}/{}", parent, name);
}

// "ui/Win_X" gives "Win_X"; a path without a slash is returned whole.
std::string_view LastSegment(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

TemplateNode* FindMutable(TemplateNode& node, std::string_view path) {
    const TemplateNode* found = node.Find(path);
    // Casting const away is allowed because the caller's node, and so the tree found in it, is not
    // const.
    return const_cast<TemplateNode*>(found);
}

}  // namespace

// Sets the node itself unconditionally, then passes the layer down. A child with a layer of its
// own is left alone together with everything below it. layerSet is not changed here; a caller
// applying a written layer sets it.
void SetInheritedLayer(TemplateNode& node, int layer) {
    node.layer = layer;
    for (TemplateNode& child : node.children) {
        if (!child.layerSet) SetInheritedLayer(child, layer);
    }
}

// m_file is built from m_path because the parameter has been moved from, so m_path has to be
// declared before m_file.
TemplateParser::TemplateParser(std::string path) : m_path(std::move(path)), m_file(m_path + ".json") {}

void TemplateParser::Error(const std::string& objectPath, std::string_view message) const {
    Log::Error("{}: {}: {}", m_file, objectPath, message);
}

TemplateNode TemplateParser::ParseRoot(const nlohmann::json& document) {
    ParsingScope scope(m_path);
    return ParseObject(document, "", 0, 0, LastSegment(m_path));
}

// Reports and nothing more: the object is still read with its known keys.
void TemplateParser::CheckKeys(const nlohmann::json& object, const std::string& objectPath,
                               std::span<const std::string_view> allowed) {
    for (const auto& item : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
            Error(objectPath, fmt::format("unknown key \"{}\"", item.key()));
        }
    }
}

// On false the node is untouched, and ParseObject goes on with it as a plain object.
bool TemplateParser::StartFromNested(const nlohmann::json& object, const std::string& where,
                                     TemplateNode& node) {
    const nlohmann::json& reference = object["template"];
    if (!reference.is_string()) {
        Error(where, "template: expected the path of a template");
        return false;
    }
    const std::string nested = reference.get<std::string>();
    const auto& stack = ParsingStack();
    if (std::find(stack.begin(), stack.end(), nested) != stack.end()) {
        Error(where, fmt::format("template \"{}\" contains itself", nested));
        return false;
    }
    std::shared_ptr<const Template> loaded = Resources::LoadTemplate(nested);
    if (!loaded) {
        Error(where, fmt::format("no template \"{}\"", nested));
        return false;
    }
    // A deep copy, since the loaded template is shared and const while the caller goes on to
    // change this node.
    node = loaded->root();
    return true;
}

TemplateNode TemplateParser::ParseObject(const nlohmann::json& object, const std::string& parentPath,
                                         int depth, int parentLayer, std::string_view defaultName) {
    TemplateNode node;
    node.name = std::string(defaultName);
    node.layer = parentLayer;
    if (!object.is_object()) {
        Error(JoinPath(parentPath, defaultName), "expected an object");
        // The caller still adds this node, so a child that is not an object becomes an empty one
        // with the default name and the parent's layer.
        return node;
    }
    if (object.contains("name")) {
        if (object["name"].is_string()) {
            node.name = object["name"].get<std::string>();
        } else {
            Error(JoinPath(parentPath, defaultName), "name: expected a text");
        }
    }
    std::string objectPath = JoinPath(parentPath, node.name);
    CheckKeys(object, objectPath, kObjectKeys);

    if (object.contains("template")) {
        // Saved because StartFromNested replaces the whole node, name included.
        std::string name = node.name;
        const bool named = object.contains("name") && object["name"].is_string();
        if (StartFromNested(object, objectPath, node)) {
            // A file's root keeps the file's name; a nested child without one keeps the nested root's.
            if (named || depth == 0) node.name = std::move(name);
            // The name may now be the nested root's, and later messages should show the final one.
            objectPath = JoinPath(parentPath, node.name);
            // A nested root that picks no layer of its own takes ours, as any child would.
            if (!node.layerSet) SetInheritedLayer(node, parentLayer);
        }
    }

    FieldReader reader(object, fmt::format("{}: {}", m_file, objectPath));
    reader.Get("active", node.active);
    if (const nlohmann::json* layer = reader.Find("layer")) {
        int value = 0;
        if (ReadLayer(*layer, objectPath, value)) {
            // Reaches the children brought in by a nested template; those written in this file are
            // parsed below and receive node.layer.
            SetInheritedLayer(node, value);
            node.layerSet = true;
        }
    }
    ReadPlacement(object, objectPath, node);

    if (const nlohmann::json* components = reader.Find("components")) {
        ReadComponents(*components, objectPath, depth, node);
    }
    if (const nlohmann::json* children = reader.Find("children")) {
        if (children->is_array()) {
            for (const nlohmann::json& child : *children) {
                // The components of this child get depth + 1 as their distance to this file's
                // root.
                node.children.push_back(ParseObject(child, objectPath, depth + 1, node.layer, "GameObject"));
            }
        } else {
            Error(objectPath, "children: expected an array of objects");
        }
    }
    // Last, so paths can reach this file's own children as well as those of the nested template.
    if (const nlohmann::json* overrides = reader.Find("overrides")) {
        ApplyOverrides(*overrides, objectPath, node);
    }
    return node;
}

// Takes a layer name or number. layer is written on success only, so a caller must not apply its
// value after false.
bool TemplateParser::ReadLayer(const nlohmann::json& value, const std::string& objectPath, int& layer) {
    if (value.is_string()) {
        const int found = Layers::NameToLayer(value.get<std::string>());
        if (found < 0) {
            Error(objectPath, fmt::format("layer: no layer \"{}\"", value.get<std::string>()));
            return false;
        }
        layer = found;
        return true;
    }
    if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() < Layers::kCount) {
        layer = value.get<int>();
        return true;
    }
    Error(objectPath, "layer: expected a layer name");
    return false;
}

void TemplateParser::ReadPlacement(const nlohmann::json& object, const std::string& objectPath,
                                   TemplateNode& node) {
    FieldReader reader(object, fmt::format("{}: {}", m_file, objectPath));
    reader.Get("position", node.position);
    glm::vec3 euler{0.0f};
    // Converted only when a rotation was read; otherwise the node keeps the one it has, perhaps
    // from a nested template.
    if (reader.Get("rotation", euler)) node.rotation = Transform::QuatFromEuler(euler);
    // A single number scales all three axes: 2 becomes (2, 2, 2).
    if (const nlohmann::json* scale = reader.Find("scale"); scale != nullptr && scale->is_number()) {
        node.scale = glm::vec3(scale->get<float>());
    } else {
        reader.Get("scale", node.scale);
    }
}

// Appends to the components a nested template already supplied. A malformed entry is skipped and
// the others are still read.
void TemplateParser::ReadComponents(const nlohmann::json& list, const std::string& objectPath, int depth,
                                    TemplateNode& node) {
    if (!list.is_array()) {
        Error(objectPath, "components: expected an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error(objectPath,
                  fmt::format("components[{}]: expected {{\"type\": ..., \"fields\": {{...}}}}", i));
            continue;
        }
        TemplateComponent component;
        component.type = entry["type"].get<std::string>();
        component.where = fmt::format("{}: {} ({})", m_file, objectPath, component.type);
        // An object at "Win/Panel/Buy" has depth 2, so its references start two levels up, at Win.
        // The number stays right when this file is nested elsewhere, since the distance to its own
        // root does not change.
        component.rootUp = depth;
        CheckKeys(entry, fmt::format("{} ({})", objectPath, component.type), kComponentKeys);
        FieldReader reader(entry, component.where);
        reader.Get("enabled", component.enabled);
        if (const nlohmann::json* fields = reader.Find("fields")) {
            if (fields->is_object()) {
                component.fields = *fields;
            } else {
                // The component is still added, with fields left null.
                reader.Error("fields", "expected an object");
            }
        }
        node.components.push_back(std::move(component));
    }
}

void TemplateParser::ApplyOverrides(const nlohmann::json& list, const std::string& objectPath,
                                    TemplateNode& node) {
    if (!list.is_array()) {
        Error(objectPath, "overrides: expected an array");
        return;
    }
    // Entries apply in order, each to the result of those before it: after one renames "Buy" to
    // "Sell", a later entry has to use "Sell" in its path.
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) {
            Error(objectPath, "overrides: each entry needs a \"path\"");
            continue;
        }
        const std::string path = entry["path"].get<std::string>();
        // An empty path selects the node itself.
        TemplateNode* target = FindMutable(node, path);
        if (target == nullptr) {
            Error(objectPath, fmt::format("overrides: no object at \"{}\"", path));
            continue;
        }
        const std::string targetPath = JoinPath(objectPath, path);
        CheckKeys(entry, targetPath, kOverrideKeys);
        FieldReader reader(entry, fmt::format("{}: {}", m_file, targetPath));
        reader.Get("name", target->name);
        reader.Get("active", target->active);
        if (const nlohmann::json* layer = reader.Find("layer")) {
            int value = 0;
            if (ReadLayer(*layer, targetPath, value)) {
                SetInheritedLayer(*target, value);
                target->layerSet = true;
            }
        }
        ReadPlacement(entry, targetPath, *target);
        const nlohmann::json* fields = reader.Find("fields");
        if (fields == nullptr) continue;
        if (!fields->is_object()) {
            reader.Error("fields", "expected an object of component types");
            continue;
        }
        for (const auto& item : fields->items()) {
            const std::string& type = item.key();
            const nlohmann::json& changes = item.value();
            // Takes the first component of that type; a second one of the same type on the object
            // cannot be reached by an override.
            auto found = std::find_if(target->components.begin(), target->components.end(),
                                      [&](const TemplateComponent& c) { return c.type == type; });
            if (found == target->components.end()) {
                Error(targetPath, fmt::format("overrides: no component \"{}\"", type));
            } else if (!changes.is_object()) {
                Error(targetPath, fmt::format("overrides: fields of \"{}\": expected an object", type));
            } else {
                if (!found->fields.is_object()) found->fields = nlohmann::json::object();
                // Merges key by key, and null removes a field: {"text": "Buy", "size": 12} patched
                // with {"text": "Sell", "size": null} leaves {"text": "Sell"}. rootUp is
                // unchanged, so an object reference given here is a path from the root of the file
                // that wrote the component, not of this one.
                found->fields.merge_patch(changes);
            }
        }
    }
}

}  // namespace engine
