#pragma once

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRecord.h"

// A task whose completion unlocks shop items (table "task", key "TaskId").
class RefTask : public RefRecord<RefTask> {
public:
    static constexpr std::string_view kTypeName = "RefTask";

    int TaskId = 0;
    ::TaskType TaskType{};
    int Condition = 0;

    std::string GetFirstKeyName() const override { return "TaskId"; }
    void LoadByLine(const TableRow& row, int lineNumber) override;
};
