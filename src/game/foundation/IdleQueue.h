#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class GameObject;
}

// The idle objects of one pool key, first in, first out. Unlike a deque it keeps its storage: objects
// switching in and out of the pool every frame cause no heap allocation once the queue has grown to the
// largest number waiting at once.
class IdleQueue {
public:
    using const_iterator = std::vector<engine::GameObject*>::const_iterator;

    bool empty() const { return m_head == m_items.size(); }
    std::size_t size() const { return m_items.size() - m_head; }
    engine::GameObject* front() const { return m_items[m_head]; }
    const_iterator begin() const { return m_items.begin() + static_cast<std::ptrdiff_t>(m_head); }
    const_iterator end() const { return m_items.end(); }

    void push_back(engine::GameObject* object) {
        // Reuse the room left by taken objects before growing.
        if (m_head > 0 && m_items.size() == m_items.capacity()) {
            m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_head));
            m_head = 0;
        }
        m_items.push_back(object);
    }
    void pop_front() {
        if (++m_head == m_items.size()) {
            m_items.clear();
            m_head = 0;
        }
    }

private:
    std::vector<engine::GameObject*> m_items;
    std::size_t m_head = 0;
};
