#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRecord.h"

// A day of the sign-in ladder (table "sign", key "Day").
class RefSign : public RefRecord<RefSign> {
public:
    static constexpr std::string_view kTypeName = "RefSign";

    int Day = 0;
    ::RewardType RewardType{};
    int RewardNum = 0;

    std::string GetFirstKeyName() const override { return "Day"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
