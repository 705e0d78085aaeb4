/*
 * Finds a component type by its registered name, creates it on the object, then passes it with the
 * fields to the loader.
 */
#include "engine/data/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Has(std::string_view name) const {
    return m_entries.find(name) != m_entries.end();
}

Component* ComponentRegistry::Add(std::string_view name, GameObject& object,
                                  const FieldReader& fields) const {
    auto found = m_entries.find(name);
    if (found == m_entries.end()) return nullptr;
    Component& component = found->second.create(object);
    // A type registered without a loader has an empty function here, and calling that would throw.
    if (found->second.load) found->second.load(component, fields);
    return &component;
}

}  // namespace engine
