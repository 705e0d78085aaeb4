#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRecord.h"

// A segment of the spin wheel (table "spin", key "Index").
class RefSpin : public RefRecord<RefSpin> {
public:
    static constexpr std::string_view kTypeName = "RefSpin";

    int Index = 0;
    ::RewardType RewardType{};
    int Value = 0;
    int Probability = 0;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
