#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// Owned values by key, iterated in the order their keys first arrived. Putting a key again replaces the
// value in its old place, so a later entry with the same key wins without moving.
//   for (const auto& [id, factory] : factoryDic) factory->m_Update(speedMul);
// A small map (a factory's floors) is searched in place; a hash index is built once it outgrows that.
template <class TKey, class TValue>
class OrderedMap {
public:
    using Entry = std::pair<TKey, std::unique_ptr<TValue>>;
    // Up to this many keys a scan beats a hash, and needs no allocation per key.
    static constexpr size_t kScanLimit = 16;

    void Put(TKey key, std::unique_ptr<TValue> value) {
        if (const size_t at = IndexOf(key); at != npos) {
            m_entries[at].second = std::move(value);
            return;
        }
        m_entries.emplace_back(std::move(key), std::move(value));
        if (!m_index.empty()) {
            m_index.emplace(m_entries.back().first, m_entries.size() - 1);
        } else if (m_entries.size() > kScanLimit) {
            m_index.reserve(m_entries.capacity());
            for (size_t i = 0; i < m_entries.size(); ++i)
                m_index.emplace(m_entries[i].first, i);
        }
    }
    // nullptr when absent.
    TValue* Find(const TKey& key) const {
        const size_t at = IndexOf(key);
        return at == npos ? nullptr : m_entries[at].second.get();
    }
    bool Contains(const TKey& key) const { return IndexOf(key) != npos; }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // Room for `count` keys, so that putting them moves and rehashes nothing.
    void reserve(size_t count) {
        m_entries.reserve(count);
        if (count > kScanLimit) m_index.reserve(count);
    }
    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }
    // The value that arrived first, or nullptr.
    TValue* First() const { return m_entries.empty() ? nullptr : m_entries.front().second.get(); }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);

    size_t IndexOf(const TKey& key) const {
        if (m_index.empty()) {
            for (size_t i = 0; i < m_entries.size(); ++i) {
                if (m_entries[i].first == key) return i;
            }
            return npos;
        }
        auto it = m_index.find(key);
        return it == m_index.end() ? npos : it->second;
    }

    std::vector<Entry> m_entries;
    std::unordered_map<TKey, size_t> m_index;  // empty while the map is small enough to scan
};
