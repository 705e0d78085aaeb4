#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/refdata/RefBase.h"
#include "game/refdata/RefCache.h"

// The table of a record class: its name without "Ref", in lower case (RefProduceSpeed -> producespeed).
std::string RefTableName(std::string_view className);

// What every record class shares: its static cache and the logged lookup. `Self` names itself in
// kTypeName.
template <class Self>
class RefRecord : public RefBase {
public:
    static inline RefCache<int, Self> cacheMap;

    // The record, or nullptr after logging "error <class> key:<key>".
    static const Self* GetRef(int key) {
        if (const Self* found = cacheMap.Find(key)) return found;
        engine::Log::Error("error {} key:{}", Self::kTypeName, key);
        return nullptr;
    }

    static std::string TableName() { return RefTableName(Self::kTypeName); }
    std::string_view TypeName() const override { return Self::kTypeName; }
};
