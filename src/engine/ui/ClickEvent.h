#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// The listeners of a control's event. Each listener gets an id to remove it by, and may carry an owner so a
// window can remove all of its own listeners at once. Invoke calls the listeners present when it starts, in
// the order they were added; listeners added or removed meanwhile count from the next Invoke.
class ClickEvent {
public:
    using Listener = std::function<void()>;
    using Id = int;

    Id Add(Listener listener) { return Add(nullptr, std::move(listener)); }
    Id Add(const void* owner, Listener listener);
    bool Remove(Id id);
    // Removes every listener added with this owner; returns how many.
    int RemoveOwner(const void* owner);
    void RemoveAll() { m_listeners.clear(); }
    std::size_t count() const { return m_listeners.size(); }
    bool empty() const { return m_listeners.empty(); }

    void Invoke() const;

private:
    struct Entry {
        Id id;
        const void* owner;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    Id m_nextId = 1;
};

}  // namespace engine
