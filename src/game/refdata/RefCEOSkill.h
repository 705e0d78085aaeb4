#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRecord.h"

// A CEO skill: a kind and its addition per level (table "ceoskill", key "Index").
class RefCEOSkill : public RefRecord<RefCEOSkill> {
public:
    static constexpr std::string_view kTypeName = "RefCEOSkill";

    int Index = 0;
    ::CEOSkillType CEOSkillType{};
    std::string Desc;
    float Add = 0.0f;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
