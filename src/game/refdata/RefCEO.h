#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefRecord.h"

// A CEO the player can hire (table "ceo", key "Index").
class RefCEO : public RefRecord<RefCEO> {
public:
    static constexpr std::string_view kTypeName = "RefCEO";

    int Index = 0;
    std::string Name;
    std::string Skills;  // RefCEOSkill ids separated by ","
    int Probability = 0;
    int Cost = 0;
    std::string Icon;
    std::string Desc;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
