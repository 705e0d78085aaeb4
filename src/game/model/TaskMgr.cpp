/*
 * Owns the task entries and routes counter changes to them. A TaskValueChange message makes the
 * entries of that type refresh themselves, and an entry that becomes due saves its completion and
 * announces it.
 */
#include "game/model/TaskMgr.h"

#include "engine/core/Log.h"
#include "game/foundation/Send.h"
#include "game/refdata/RefTask.h"

void TaskMgr::Init() {
    InitList();
    InitMsg();
}

void TaskMgr::InitMsg() {
    Send::RegisterMsg(SendType::TaskValueChange, BroadcastCallBack::Of<&TaskMgr::OnTaskValueChange>(this));
}

void TaskMgr::ClearMsg() {
    // Names the same method and object as the registration, so that the two match.
    Send::UnregisterMsg(SendType::TaskValueChange, BroadcastCallBack::Of<&TaskMgr::OnTaskValueChange>(this));
}

void TaskMgr::InitList() {
    taskInfoList.clear();
    // A task that is already due sends TaskComplete from its constructor, before it is in the
    // list, so a listener asking GetTaskInfo for it then gets null.
    for (const auto& [taskId, row] : RefTask::cacheMap)
        taskInfoList.push_back(std::make_unique<TaskInfo>(*row));
}

TaskInfo* TaskMgr::GetTaskInfo(int taskId) const {
    for (const auto& info : taskInfoList) {
        if (info->refTask.TaskId == taskId) return info.get();
    }
    return nullptr;
}

bool TaskMgr::TaskHasComplete(int taskId) const {
    const TaskInfo* info = GetTaskInfo(taskId);
    if (!info) {
        engine::Log::Error("taskinfo is null:{}", taskId);
        return false;
    }
    return info->taskState == TaskState::Complete;
}

void TaskMgr::OnTaskValueChange(const MsgArgs& objs) {
    // The sender must pass the TaskType as the first argument.
    const TaskType type = objs.Get<TaskType>(0);
    for (const auto& info : taskInfoList) {
        // Refresh can send TaskComplete from inside this loop, so a listener must not rebuild
        // taskInfoList.
        if (info->refTask.TaskType == type) info->Refresh();
    }
}
