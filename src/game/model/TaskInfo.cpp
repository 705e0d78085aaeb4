/*
 * Tracks one task against its stored counter. Refresh loads the flag and the counter, SetCurValue
 * decides whether the task is due, and CompleteTask saves the flag and calls Refresh again.
 */
#include "game/model/TaskInfo.h"

#include <limits>

#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/refdata/RefTask.h"

TaskInfo::TaskInfo(const RefTask& _refTask) : refTask(_refTask) {
    Refresh();
}

std::string TaskInfo::CompleteKey() const {
    return std::string(TASK_COMPLETE_KEY) + std::to_string(refTask.TaskId);
}

void TaskInfo::Refresh() {
    // The flag is read before the counter because SetCurValue completes only a task that is still
    // Doing.
    taskState = LocalSave::GetBool(CompleteKey(), false) ? TaskState::Complete : TaskState::Doing;
    SetCurValue(LocalSave::GetIntClamped(EnumName(refTask.TaskType), 0, 0, std::numeric_limits<int>::max()));
}

void TaskInfo::SetCurValue(int value) {
    m_curValue = value;
    if (taskState == TaskState::Doing && refTask.Condition <= value) CompleteTask();
}

void TaskInfo::CompleteTask() {
    // Saved before the nested Refresh, which then reads Complete; otherwise SetCurValue would call
    // CompleteTask again without end.
    LocalSave::SetBool(CompleteKey(), true);
    Refresh();
    Send::SendMsg(SendType::TaskComplete, int32_t{refTask.TaskId});
}
