#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefRecord.h"

// A unit suffix of big amounts (table "units", key "UnitsID").
class RefUnits : public RefRecord<RefUnits> {
public:
    static constexpr std::string_view kTypeName = "RefUnits";

    int UnitsID = 0;
    std::string Part;

    std::string GetFirstKeyName() const override { return "UnitsID"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
