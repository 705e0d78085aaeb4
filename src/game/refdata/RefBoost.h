#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRecord.h"

// A boost item (table "boost", key "Index").
class RefBoost : public RefRecord<RefBoost> {
public:
    static constexpr std::string_view kTypeName = "RefBoost";

    int Index = 0;
    ::BoostType BoostType{};
    float Multiple = 0.0f;
    int Time = 0;  // seconds of boost per item
    std::string IconStr;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
