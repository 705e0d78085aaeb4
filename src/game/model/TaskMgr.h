#pragma once

#include <memory>
#include <vector>

#include "game/foundation/MsgArgs.h"
#include "game/foundation/Singleton.h"
#include "game/model/TaskInfo.h"

// The task list. A counter's owner announces a change with TaskValueChange (its TaskType); the tasks of
// that type re-read it and complete when it has reached their condition, which the shop hears.
class TaskMgr : public Singleton<TaskMgr> {
public:
    std::vector<std::unique_ptr<TaskInfo>> taskInfoList;  // one per table row, in table order

    // Builds the list (tasks whose counter is already high enough complete here) and subscribes.
    void Init();
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();
    void InitList();

    TaskInfo* GetTaskInfo(int taskId) const;
    // False, logged, for a task id without a task.
    bool TaskHasComplete(int taskId) const;

    void OnTaskValueChange(const MsgArgs& objs);
};
