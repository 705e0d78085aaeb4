#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "game/foundation/EnumNames.h"

class RefTask;

enum class TaskState : int32_t { Doing = 0, Complete = 1 };

template <>
struct EnumNames<TaskState> {
    static constexpr std::array<std::pair<TaskState, std::string_view>, 2> entries{{
        {TaskState::Doing, "Doing"},
        {TaskState::Complete, "Complete"},
    }};
};

// One task of the table: done once the counter named by its TaskType reaches its Condition, and done for
// good (the flag stays even if the counter falls back).
class TaskInfo {
public:
    explicit TaskInfo(const RefTask& _refTask);

    const RefTask& refTask;
    TaskState taskState = TaskState::Doing;

    // Re-reads the completion flag and the counter; completes the task when the counter has reached it.
    void Refresh();
    // The counter as last read.
    int CurValue() const { return m_curValue; }
    // Keeps the value (the counter itself belongs to whoever advances it) and completes the task when due.
    void SetCurValue(int value);
    // Persists the flag, refreshes, then sends TaskComplete (the TaskId).
    void CompleteTask();

private:
    std::string CompleteKey() const;

    int m_curValue = 0;
};
