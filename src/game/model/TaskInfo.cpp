/*
 * Derives a task's state from its saved flag and counter; reading the counter can itself complete
 * the task, even during construction.
 */
#include "game/model/TaskInfo.h"

#include "game/foundation/LocalSave.h"
#include "game/foundation/Send.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefTask.h"

TaskInfo::TaskInfo(const RefTask& _refTask) : refTask(_refTask) {
    Refresh();
}

std::string TaskInfo::CompleteKey() const {
    return SaveKeys::TaskComplete.Key(refTask.TaskId);
}

void TaskInfo::Refresh() {
    taskState =
        LocalSave::ReadBool(SaveKeys::TaskComplete, CompleteKey()) ? TaskState::Complete : TaskState::Doing;
    SetCurValue(LocalSave::ReadInt(SaveKeys::TaskValue, EnumName(refTask.TaskType)));
}

void TaskInfo::SetCurValue(int value) {
    m_curValue = value;
    if (taskState == TaskState::Doing && refTask.Condition <= value) CompleteTask();
}

void TaskInfo::CompleteTask() {
    // The flag must be stored before Refresh: the re-read then finds Complete, so SetCurValue does
    // not call back here without end.
    LocalSave::SetBool(CompleteKey(), true);
    Refresh();
    Send::SendMsg(SendType::TaskComplete, int32_t{refTask.TaskId});
}
