#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/foundation/Singleton.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefBase.h"
#include "game/refdata/RefCache.h"
#include "game/refdata/RefDataText.h"

// The table loader: fills a record class's cache from its text resource.
template <class T>
class BaseRefDataMgr : public Singleton<T> {
public:
    // Table loads requested and not finished yet, over all tables.
    static inline int pendings = 0;

    // Loads one table; ends once no load is pending. With the synchronous text source it ends in its
    // first step.
    template <class TKey, class TValue>
    static engine::Routine Co_LoadGeneric(RefCache<TKey, TValue>& cache) {
        pendings += 1;
        RefDataText::Load_RefData(TValue::TableName(), [&cache](const TextResource* resource) {
            const ParsedTable table = D2TableMgr::LoadTable(resource, 2, 3);
            if (D2TableMgr::LoadByTable(cache, table)) pendings -= 1;
        });
        while (pendings > 0)
            co_await engine::NextFrame{};
    }

    // The same load at once, without a routine.
    template <class TKey, class TValue>
    static void LoadGeneric(RefCache<TKey, TValue>& cache) {
        engine::Log::Info("LoadTable:<{}> start ...", TValue::TableName());
        RefDataText::Load_RefData(TValue::TableName(), [&cache](const TextResource* resource) {
            D2TableMgr::LoadByTable(cache, D2TableMgr::LoadTable(resource, 2, 3));
        });
    }

    template <class V>
    static std::optional<V> ParseValue(std::string_view text) {
        return RefBase::ParseValue<V>(text);
    }

protected:
    BaseRefDataMgr() = default;
};
