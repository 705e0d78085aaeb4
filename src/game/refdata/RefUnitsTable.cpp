/*
 * Answers unit lookups straight from the RefUnits cache; a returned suffix points into the cached
 * row, and an unknown id gives null.
 */
#include "game/refdata/RefUnitsTable.h"

#include "game/refdata/RefUnits.h"

int RefUnitsTable::Count() const {
    return static_cast<int>(RefUnits::cacheMap.size());
}

const std::string* RefUnitsTable::Part(int unitsId) const {
    const RefUnits* row = RefUnits::cacheMap.Find(unitsId);
    return row ? &row->Part : nullptr;
}

const RefUnitsTable& RefUnitsTable::Instance() {
    static const RefUnitsTable table;
    return table;
}
