#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRecord.h"

// One floor of a factory (table "floor", key "FloorID").
class RefFloor : public RefRecord<RefFloor> {
public:
    static constexpr std::string_view kTypeName = "RefFloor";

    int FloorID = 0;
    int Factory = 0;
    int GrindRate = 0;
    float UnlockTime = 0.0f;  // build time in minutes; read as an int, so "30.5" gives 0
    ::ProductType ProductType{};
    int ProductID = 0;

    std::string GetFirstKeyName() const override { return "FloorID"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
