#pragma once

#include "game/foundation/Singleton.h"

// Placeholder for tasks that unlock shop items.
class TaskMgr : public Singleton<TaskMgr> {
public:
    void Init() {}
    void Clear() {}
};
