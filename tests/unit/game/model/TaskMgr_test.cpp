/*
 * Checks how tasks follow their counters and what completing one sets off. When a counter reaches
 * a task's Condition, the task completes once, is stored under TaskComplete and its id, and is
 * announced by a message on which the shop delivers the items tied to it. Counters are read at the
 * start and again when TaskValueChange names their type. A test that wants to see completions made
 * by the start must therefore listen before StartModel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/ScoreMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/TaskMgr.h"
#include "game/refdata/RefTask.h"
#include "unit/game/model/ModelTestBed.h"
#include "unit/game/model/ScopedRows.h"

namespace {

using TaskRows = ScopedRows<RefTask, &RefTask::TaskId>;

RefTask Row(int id, TaskType type, int condition) {
    RefTask row;
    row.TaskId = id;
    row.TaskType = type;
    row.Condition = condition;
    return row;
}

class TaskTest : public ModelTest {
protected:
    static TaskMgr& Tasks() { return TaskMgr::Instance(); }
    // Dereferences unchecked, so the id must belong to a loaded task.
    static TaskInfo& Task(int id) { return *Tasks().GetTaskInfo(id); }
    // Gives the ids in the order they were announced. It sees only what the recorder heard, so the
    // test must be listening for TaskComplete.
    std::vector<int32_t> CompletedIds() const {
        std::vector<int32_t> ids;
        for (const SeenMsg& msg : bus.seen) {
            if (msg.type == SendType::TaskComplete) ids.push_back(msg.args.Get<int32_t>(0));
        }
        return ids;
    }
    MsgRecorder bus;
};

// The shipped tasks count signed-in days: 3, 7, 14 and 30.
TEST_F(TaskTest, ACounterAlreadyReachedCompletesAtStartUpAndTheShopHearsIt) {
    store.SetInt("SignInDay", 3);
    bus.Listen<SendType::TaskComplete, SendType::UnLockItemSuccess>();
    StartModel();
    // A count of 3 meets task 1's condition exactly and falls short of task 2's 7.
    EXPECT_EQ(CompletedIds(), std::vector<int32_t>{1});
    EXPECT_EQ(store.GetInt("TaskComplete1", 0), 1);
    EXPECT_TRUE(Tasks().TaskHasComplete(1));
    EXPECT_EQ(Task(2).taskState, TaskState::Doing);
    EXPECT_EQ(Task(2).CurValue(), 3);
    // Shop item 8 names task 1: a time warp, delivered with its cash tip.
    EXPECT_EQ(bus.Count(SendType::UnLockItemSuccess), 1);
    ASSERT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::Tip), 1);
    EXPECT_TRUE(InterfaceHooks::Recorded().back().text.ends_with(" Cash!"));
    EXPECT_TRUE(ShopMgr::Instance().GetItemInfo(8)->CanUnLock());

    // The next start finds it complete and announces nothing.
    ModelStartup::Clear();
    SingletonRegistry::ResetAll();
    bus.seen.clear();
    // Listens again after the reset and before the start, so that a repeated announcement would be
    // recorded.
    bus.Listen<SendType::TaskComplete>();
    StartModel();
    EXPECT_TRUE(CompletedIds().empty());
    EXPECT_EQ(Task(1).taskState, TaskState::Complete);
}

// Items delivered while the game starts pay in full: the tasks start once the factories' income and the
// boost rows exist.
TEST_F(TaskTest, ItemsDeliveredAtStartUpPayWithTheIncomeAndTheBoostsOfThatStart) {
    // Seven days meet the conditions 3 and 7, so this one start completes two tasks and delivers
    // two items.
    store.SetInt("SignInDay", 7);
    // A stored floor level gives the start an income. With none, an hour of income would be 0 and
    // the pay check would prove nothing.
    store.SetInt(LevelKey(1), 1);
    StartModel();
    const double income = Factories().secondIncome;
    ASSERT_GT(income, 0.0);
    // Task 1 delivers item 8 (an hour of income), task 2 item 9 (a x10 boost of half an hour).
    EXPECT_NEAR(Wallet().Gold(), income * 3600.0, 1e-6);
    EXPECT_FLOAT_EQ(BoostMgr::Instance().totalMul, 10.0f);
    // What is stored is the time stamp at which the boost ends, 1800 seconds from now, not the
    // time left.
    EXPECT_EQ(store.GetString("BoostTotalTime_Boost_x10", ""),
              std::to_string(TimeMgr::Instance().GetTimeStamp(true) + 1800));
    ASSERT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::Tip), 2);
    EXPECT_EQ(InterfaceHooks::Recorded().back().text, "Get x10 Boost!");
}

TEST_F(TaskTest, ACounterChangeRefreshesOnlyTheTasksOfItsType) {
    StartModel();
    bus.Listen<SendType::TaskComplete>();
    store.SetInt("SignInDay", 7);  // written behind the tasks' back
    // A message for another type must leave these tasks alone: they neither complete nor pick up
    // the 7 already in the store.
    Send::SendMsg(SendType::TaskValueChange, TaskType::BestScore);
    EXPECT_TRUE(CompletedIds().empty());
    EXPECT_EQ(Task(1).CurValue(), 0);

    Send::SendMsg(SendType::TaskValueChange, TaskType::SignInDay);
    // One jump from 0 to 7 passes two conditions, and both tasks are announced, in id order.
    EXPECT_EQ(CompletedIds(), (std::vector<int32_t>{1, 2}));
    for (int id : {1, 2, 3, 4})
        EXPECT_EQ(Task(id).CurValue(), 7);
    EXPECT_EQ(Task(3).taskState, TaskState::Doing);

    // The counter still meets both conditions, but tasks already complete are not announced a
    // second time.
    Send::SendMsg(SendType::TaskValueChange, TaskType::SignInDay);
    EXPECT_EQ(CompletedIds().size(), 2u);
}

TEST_F(TaskTest, ACompletedTaskStaysCompleteWhenItsCounterIsLower) {
    // No SignInDay is stored, so the counter is below 7; the stored flag alone makes task 2
    // complete.
    store.SetInt("TaskComplete2", 1);
    bus.Listen<SendType::TaskComplete>();
    StartModel();
    EXPECT_EQ(Task(2).taskState, TaskState::Complete);
    EXPECT_EQ(Task(1).taskState, TaskState::Doing);
    EXPECT_TRUE(CompletedIds().empty());
}

TEST_F(TaskTest, ATaskIdWithoutATaskIsNotCompleteAndLogged) {
    StartModel();
    engine::LogCapture capture;
    // An unknown id gives null rather than a default task, so callers must check the result before
    // using it.
    EXPECT_EQ(Tasks().GetTaskInfo(77), nullptr);
    EXPECT_FALSE(Tasks().TaskHasComplete(77));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "taskinfo is null:77"));
}

TEST_F(TaskTest, TheBestScoreCompletesItsTaskThroughTheScoreKeeper) {
    // The rows must be swapped before the start, which builds the tasks from them. The second task
    // needs just one signed-in day, so it would show at once if a score were counted for the wrong
    // type.
    TaskRows rows({Row(1, TaskType::BestScore, 100), Row(2, TaskType::SignInDay, 1)});
    StartModel();
    bus.Listen<SendType::TaskComplete>();
    ScoreMgr::Instance().SetScore(99);
    EXPECT_TRUE(CompletedIds().empty());
    EXPECT_EQ(Task(1).CurValue(), 99);
    // The score jumps from 99 past 100 to 150: reaching or passing the condition completes the
    // task, an exact hit is not needed.
    ScoreMgr::Instance().SetScore(150);
    EXPECT_EQ(CompletedIds(), std::vector<int32_t>{1});
    EXPECT_EQ(Task(2).taskState, TaskState::Doing);
}

}  // namespace
