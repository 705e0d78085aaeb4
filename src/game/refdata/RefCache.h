#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// A record cache: records by key, iterated in the order their keys first arrived. Putting a key again
// replaces the record in its old place, so a later row with the same key wins without moving.
//   for (const auto& [id, floor] : RefFloor::cacheMap) Use(floor->GrindRate);
template <class TKey, class TValue>
class RefCache {
public:
    using Entry = std::pair<TKey, std::unique_ptr<const TValue>>;

    void Put(TKey key, std::unique_ptr<const TValue> value) {
        auto [it, added] = m_index.emplace(key, m_entries.size());
        if (added) {
            m_entries.emplace_back(std::move(key), std::move(value));
        } else {
            m_entries[it->second].second = std::move(value);
        }
    }

    // nullptr when absent; silent (the record classes' GetRef logs misses).
    const TValue* Find(const TKey& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : m_entries[it->second].second.get();
    }
    bool Contains(const TKey& key) const { return m_index.find(key) != m_index.end(); }

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }
    // The caches are filled once at start-up; tools and tests clear them to load another data set.
    void clear() {
        m_entries.clear();
        m_index.clear();
    }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<TKey, size_t> m_index;
};
