#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/refdata/ParsedTable.h"
#include "game/refdata/RefBase.h"
#include "game/refdata/RefCache.h"
#include "game/refdata/RefRecord.h"

// A loaded text resource: its name (the table name, "floor") and its UTF-8 text.
struct TextResource {
    std::string name;
    std::string text;
};

// The table parser and the cache filler.
class D2TableMgr {
public:
    // An empty table when the resource is absent.
    static ParsedTable LoadTable(const TextResource* tableText, int fieldLine, int contentLine);
    // Lines split at LF (empty pieces dropped, then numbered from 1), the field names on `fieldLine`, one
    // row per line from `contentLine` on, cells split at tabs and trimmed.
    static ParsedTable LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                       int contentLine);

    // Fills the cache from the rows in file order; logs "LoadTable:<name> end !!! cnt:<n>". Returns true.
    template <class TKey, class TValue>
    static bool LoadByTable(RefCache<TKey, TValue>& cache, const ParsedTable& table);

    // One record from one row; a key already cached is replaced.
    template <class TKey, class TValue>
    static void LoadGenericLineBySelf(RefCache<TKey, TValue>& cache, const TableRow& row, int line);

private:
    template <class TKey>
    static TKey ParseKey(const std::string* text);
};

template <class TKey>
TKey D2TableMgr::ParseKey(const std::string* text) {
    if constexpr (std::is_same_v<TKey, std::string>) {
        return text ? *text : std::string();
    } else if constexpr (std::is_enum_v<TKey>) {
        return text ? ParseEnum<TKey>(ref_cells::Trim(*text), true).value_or(TKey{}) : TKey{};
    } else {
        static_assert(std::is_same_v<TKey, int>, "record keys are int, string or an enumeration");
        return text ? ref_cells::ParseInt(*text).value_or(0) : 0;
    }
}

template <class TKey, class TValue>
void D2TableMgr::LoadGenericLineBySelf(RefCache<TKey, TValue>& cache, const TableRow& row, int line) {
    auto record = std::make_unique<TValue>();
    const TKey key = ParseKey<TKey>(row.Find(record->GetFirstKeyName()));
    record->LoadByLine(row, line);
    RefBase::ClearData();
    cache.Put(key, std::move(record));
}

template <class TKey, class TValue>
bool D2TableMgr::LoadByTable(RefCache<TKey, TValue>& cache, const ParsedTable& table) {
    const std::string name = TValue::TableName();
    int counter = 3;
    for (const ParsedTable::Entry& entry : table) {
        LoadGenericLineBySelf(cache, entry.row, counter);
        ++counter;
    }
    engine::Log::Info("LoadTable:<{}> end !!! cnt:{}", name, cache.size());
    return true;
}
