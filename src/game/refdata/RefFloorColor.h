/*
 * Declares the record that ties two colour strings to a floor id, a factory and a product; before
 * a row is loaded, its numbers are zero and its strings empty.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRecord.h"

// The two colours of a floor (table "floorcolor", key "FloorID").
class RefFloorColor : public RefRecord<RefFloorColor> {
public:
    static constexpr std::string_view kTypeName = "RefFloorColor";

    int FloorID = 0;
    int Factory = 0;
    std::string ColorA;
    std::string ColorB;
    ::ProductType ProductType{};
    int ProductID = 0;

    std::string GetFirstKeyName() const override { return "FloorID"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
