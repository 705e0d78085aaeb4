/*
 * Keeps click listeners in the order they were added and calls them in that order. The owner
 * pointer is only compared, never followed.
 */
#include "engine/ui/ClickEvent.h"

#include <algorithm>

namespace engine {

ClickEvent::Id ClickEvent::Add(const void* owner, Listener listener) {
    const Id id = m_nextId++;
    m_listeners.push_back({id, owner, std::move(listener)});
    return id;
}

bool ClickEvent::Remove(Id id) {
    auto it =
        std::find_if(m_listeners.begin(), m_listeners.end(), [id](const Entry& e) { return e.id == id; });
    if (it == m_listeners.end()) return false;
    m_listeners.erase(it);
    return true;
}

int ClickEvent::RemoveOwner(const void* owner) {
    const auto before = m_listeners.size();
    std::erase_if(m_listeners, [owner](const Entry& e) { return e.owner == owner; });
    return static_cast<int>(before - m_listeners.size());
}

void ClickEvent::Invoke() const {
    // A copy: a listener may change the list, or destroy the control that owns this event.
    std::vector<Listener> calls;
    calls.reserve(m_listeners.size());
    for (const Entry& e : m_listeners) {
        // Empty listeners are left out here, so the loop below can call each one untested.
        if (e.listener) calls.push_back(e.listener);
    }
    // A listener removed by an earlier one during this round is still called.
    for (const Listener& call : calls)
        call();
}

}  // namespace engine
