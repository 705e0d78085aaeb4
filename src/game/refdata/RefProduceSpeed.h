#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefRecord.h"

// The production speed of a floor level (table "producespeed", key "Lv").
class RefProduceSpeed : public RefRecord<RefProduceSpeed> {
public:
    static constexpr std::string_view kTypeName = "RefProduceSpeed";

    int Lv = 0;
    float Speed = 0.0f;

    std::string GetFirstKeyName() const override { return "Lv"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
