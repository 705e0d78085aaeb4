#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// Owned values by key, iterated in the order their keys first arrived. Putting a key again replaces the
// value in its old place, so a later entry with the same key wins without moving.
//   for (const auto& [id, factory] : factoryDic) factory->m_Update(speedMul);
template <class TKey, class TValue>
class OrderedMap {
public:
    using Entry = std::pair<TKey, std::unique_ptr<TValue>>;

    void Put(TKey key, std::unique_ptr<TValue> value) {
        auto [it, added] = m_index.emplace(key, m_entries.size());
        if (added) {
            m_entries.emplace_back(std::move(key), std::move(value));
        } else {
            m_entries[it->second].second = std::move(value);
        }
    }
    // nullptr when absent.
    TValue* Find(const TKey& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : m_entries[it->second].second.get();
    }
    bool Contains(const TKey& key) const { return m_index.find(key) != m_index.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }
    // The value that arrived first, or nullptr.
    TValue* First() const { return m_entries.empty() ? nullptr : m_entries.front().second.get(); }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<TKey, size_t> m_index;
};
