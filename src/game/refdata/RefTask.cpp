/*
 * Reads one task's id, type and integer condition after the base load.
 */
#include "game/refdata/RefTask.h"

void RefTask::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    TaskId = GetInt("TaskId");
    TaskType = GetEnum<::TaskType>("TaskType");
    Condition = GetInt("Condition");
}
