#pragma once

#include <string>

#include "game/foundation/UnitTable.h"

// The money formatter's unit suffixes, read live from the RefUnits cache.
class RefUnitsTable final : public IUnitTable {
public:
    int Count() const override;
    // Silent on a miss: the formatter logs it.
    const std::string* Part(int unitsId) const override;

    static const RefUnitsTable& Instance();
};
