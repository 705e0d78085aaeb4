#pragma once

#include <memory>
#include <vector>

// Puts a test's own rows into a table's record cache and the shipped rows back when it goes. `Key` is the
// record's key field (&RefShop::ItemId).
template <class T, auto Key>
class ScopedRows {
public:
    explicit ScopedRows(const std::vector<T>& rows) {
        for (const auto& [key, row] : T::cacheMap)
            m_shipped.push_back(*row);
        Fill(rows);
    }
    ~ScopedRows() { Fill(m_shipped); }
    ScopedRows(const ScopedRows&) = delete;
    ScopedRows& operator=(const ScopedRows&) = delete;

private:
    static void Fill(const std::vector<T>& rows) {
        T::cacheMap.clear();
        for (const T& row : rows)
            T::cacheMap.Put(row.*Key, std::make_unique<const T>(row));
    }
    std::vector<T> m_shipped;
};
