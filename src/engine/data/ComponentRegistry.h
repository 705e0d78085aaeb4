#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/data/FieldReader.h"

namespace engine {

class Component;

// Component types that templates may name, by registered type name. Modules register their types once (engine
// modules in their Register...Components() functions, the game at start-up); registering a name again
// replaces the earlier entry.
class ComponentRegistry {
public:
    using Create = std::function<Component&(GameObject&)>;
    using Load = std::function<void(Component&, const FieldReader&)>;

    static ComponentRegistry& Global();

    template <class T>
    void Register(std::string name, std::function<void(T&, const FieldReader&)> load = {}) {
        Entry entry;
        entry.create = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        if (load) {
            entry.load = [load = std::move(load)](Component& component, const FieldReader& fields) {
                load(static_cast<T&>(component), fields);
            };
        }
        m_entries[std::move(name)] = std::move(entry);
    }

    bool Has(std::string_view name) const;
    // Adds the named component to `object` and loads its fields; nullptr when the name is not registered.
    Component* Add(std::string_view name, GameObject& object, const FieldReader& fields) const;

private:
    struct Entry {
        Create create;
        Load load;
    };
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace engine
