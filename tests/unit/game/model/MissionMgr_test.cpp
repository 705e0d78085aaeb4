/*
 * Drives the three-slot mission board through start-up, progress messages, claims and restarts,
 * and compares whole slots after each step. A slot shows either a table row, whose progress is
 * read from counters shared by the board, or a generated mission, whose kind, target, reward and
 * progress are saved under the slot's own keys. Start-up fills the empty slots, so saved entries
 * have to be seeded and random draws queued before StartModel. A claim pays diamonds and refills
 * the slot within the same call, so its draws are queued before it as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/model/MissionMgr.h"
#include "game/refdata/RefMission.h"
#include "unit/game/model/ModelTestBed.h"

// The shipped mission table starts: 1 ReachFloor in factory 1 (3 floors, 5 diamonds), 2 ReachFloorAny (5,
// 5), 3 ReachFloor in factory 1 (7, 8), 4 ReachFloorAny (10, 10), 5 UnlockFactory (2, 10).

namespace {

// What a slot holds, compared as a whole so a failure shows every field.
struct SlotView {
    // 0 for an empty slot and for a newly generated mission; an id from the save that matches no
    // row is still reported here until the slot is refilled.
    int dataID = 0;
    MissionType type = MissionType::Null;
    double target = 0.0;
    double cur = 0.0;
    int reward = 0;
    bool operator==(const SlotView&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SlotView; without it a failure would not show readable fields.
void PrintTo(const SlotView& v, std::ostream* os) {
    *os << "{id " << v.dataID << ", " << EnumName(v.type) << ", target " << v.target << ", cur " << v.cur
        << ", reward " << v.reward << "}";
}

class MissionTest : public ModelTest {
protected:
    static MissionMgr& Board() { return MissionMgr::Instance(); }
    static MissionInfo& Slot(int index) { return *MissionMgr::Instance().GetMissionInfo(index); }
    static SlotView View(int index) {
        const MissionInfo& s = Slot(index);
        return {s.DataID(), s.MissionType(), s.TargetValue(), s.CurValue(), s.Reward()};
    }
    // The table row `id` as a freshly offered slot with `cur` progress.
    static SlotView Row(int id, double cur = 0.0) {
        // The id must exist in the table, as the result is dereferenced unchecked. Row(1) gives id
        // 1, ReachFloor, target 3, progress 0 and reward 5.
        const RefMission& row = *RefMission::cacheMap.Find(id);
        return {id, row.MissionType, static_cast<double>(row.Condition), cur, row.RewardValue};
    }
    static SlotView Generated(MissionType type, double target, int reward, double cur = 0.0) {
        return {0, type, target, cur, reward};
    }
    static MissionState State(int id) { return Board().GetMissionData(id)->MissionState(); }

    // Income at start-up: the first floor was bought in an earlier run.
    void WithIncome() { store.SetInt(LevelKey(1), 1); }
    // Writes the same pair of entries that a fresh board leaves for a row it offers: the id under
    // the slot and the state under the row.
    void StoreTableSlot(int slot, int id) {
        store.SetInt("MissionDataID_" + std::to_string(slot), id);
        StoreState(id, MissionState::Doing);
    }
    void StoreState(int id, MissionState state) {
        store.SetInt("MissionState_" + std::to_string(id), static_cast<int>(state));
    }
    // Target and progress are saved as text, kind and reward as integers. The slot's MissionDataID
    // is left alone, so a test can combine these keys with a stale id.
    void StoreGeneratedSlot(int slot, MissionType type, const std::string& target, int reward,
                            const std::string& cur = "0") {
        const std::string n = std::to_string(slot);
        store.SetInt("MissionType_" + n, static_cast<int>(type));
        store.SetString("MissionTarget_" + n, target);
        store.SetInt("MissionReward_" + n, reward);
        store.SetString("MissionCur_" + n, cur);
    }
    // Queues the draws of one generated fill: the kind among `poolSize` candidates (no draw for one), then r.
    void QueueFill(int poolSize, int pick, int r) {
        // A lone candidate is taken without a draw, so queueing one for it would leave a surplus
        // entry ahead of r.
        if (poolSize > 1) random.PushRange(0, poolSize - 1, pick);
        random.PushRange(1, 4, r);
    }
    static void Progress(MissionType type, double amount, int32_t id = 0) {
        Send::SendMsg(SendType::MissionValueAdd, type, amount, id);
    }
    // Takes the full counter key, such as ReachFloor_1 for factory 1, and reads it from the save
    // rather than from the board.
    double Counter(const std::string& key) const {
        return LocalSave::ReadAmount(SaveKeys::MissionCounter, key);
    }
    // Keeps the save and listens before StartModel, so messages sent during start-up are recorded.
    // Tests that call StartModel first and Listen afterwards leave those out.
    void Restart() {
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        bus.seen.clear();
        Listen();
        StartModel();
    }
    void Listen() {
        bus.Listen<SendType::MissionTip, SendType::MissionValueChange, SendType::MissionComplete>();
    }
    // Empties the save as well and leaves the model stopped, so the caller can seed entries and
    // queue draws before starting it.
    void Reset() {
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        store.DeleteAll();
    }

    MsgRecorder bus;
};

TEST_F(MissionTest, AFreshBoardWithoutIncomeOffersTheFirstRowsAndThenOnlyPlayTime) {
    QueueFill(1, 0, 3);
    StartModel();
    ASSERT_EQ(Board().curMissionList.size(), 3u);
    EXPECT_EQ(View(0), Row(1));
    EXPECT_EQ(View(1), Row(2));
    // Row 3 is a ReachFloor like slot 0, so it waits; without income only PlayTime can be generated.
    EXPECT_EQ(View(2), Generated(MissionType::PlayTime, 7, 5));
    // A generated mission has no table entry behind it, which the null pointer marks.
    EXPECT_EQ(Slot(2).missionData, nullptr);
    EXPECT_EQ(State(1), MissionState::Doing);
    EXPECT_EQ(State(2), MissionState::Doing);
    EXPECT_EQ(State(3), MissionState::Idle);

    EXPECT_EQ(store.GetInt("MissionDataID_0", -1), 1);
    EXPECT_EQ(store.GetInt("MissionDataID_1", -1), 2);
    EXPECT_EQ(store.GetInt("MissionState_1", -1), 1);
    // A row that was considered but not offered stays Idle without any entry being written.
    EXPECT_FALSE(store.HasKey("MissionState_3"));
    EXPECT_EQ(store.GetInt("MissionType_2", -1), 100);
    EXPECT_EQ(store.GetString("MissionTarget_2", ""), "7");
    EXPECT_EQ(store.GetInt("MissionReward_2", -1), 5);
    EXPECT_EQ(store.GetString("MissionCur_2", ""), "0");
    // A table mission's own figures come from its row and its counter, never from the slot's keys.
    EXPECT_FALSE(store.HasKey("MissionCur_0"));
    EXPECT_FALSE(store.HasKey("MissionTarget_0"));
    EXPECT_EQ(Board().completeCount, 0);
}

TEST_F(MissionTest, AFreshBoardWithIncomeDrawsTheKindAndItsSize) {
    struct Case {
        int pick;
        int r;
        MissionType type;
        int incomeMinutes;  // 0 for PlayTime, whose target is r + 4 minutes
        int reward;
    };
    // The pick counts through PlayTime, Earn and Spend in that order. Earn with r 4 asks for 50
    // minutes of income, 3000 times the income per second, and pays 6 diamonds.
    const Case cases[] = {
        {0, 1, MissionType::PlayTime, 0, 3}, {0, 4, MissionType::PlayTime, 0, 6},
        {1, 1, MissionType::Earn, 20, 3},    {1, 4, MissionType::Earn, 50, 6},
        {2, 2, MissionType::Spend, 30, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type) + " r " + std::to_string(c.r));
        Reset();
        // Has to follow Reset, which would wipe the bought floor again; without income the pool
        // would hold PlayTime alone and the draws would not fit.
        WithIncome();
        QueueFill(3, c.pick, c.r);
        StartModel();
        const double income = Factories().secondIncome;
        ASSERT_GT(income, 0.0);
        const double target =
            c.incomeMinutes == 0 ? c.r + 4.0 : std::round(income * c.incomeMinutes * 60.0);  // stored whole
        EXPECT_EQ(View(2), Generated(c.type, target, c.reward));
    }
}

// Slot 1 already shows Earn, so the pool shrinks to PlayTime and Spend, and index 1 now means
// Spend. With r 1 the target is 20 minutes of income, hence the factor 1200.
TEST_F(MissionTest, KindsOnTheBoardAreLeftOutOfTheDraw) {
    WithIncome();
    StoreTableSlot(0, 1);
    StoreState(2, MissionState::Complete);
    StoreGeneratedSlot(1, MissionType::Earn, "1000", 3);
    QueueFill(2, 1, 1);  // of PlayTime and Spend, the second
    StartModel();
    EXPECT_EQ(View(0), Row(1));
    EXPECT_EQ(View(1), Generated(MissionType::Earn, 1000, 3));
    EXPECT_EQ(View(2), Generated(MissionType::Spend, std::round(Factories().secondIncome * 1200.0), 3));
    // Row 4 is of a kind not on the board, yet it is not offered either: rows are handed out in
    // table order, and a blocked row holds back those after it.
    EXPECT_EQ(State(3), MissionState::Idle);  // blocked by slot 0's ReachFloor
}

TEST_F(MissionTest, ASlotThatFindsNothingToOfferStaysEmptyUntilAClaimRefillsIt) {
    StoreTableSlot(0, 1);
    StoreState(2, MissionState::Complete);
    QueueFill(1, 0, 2);
    StartModel();
    EXPECT_EQ(View(1), Generated(MissionType::PlayTime, 6, 4));
    EXPECT_EQ(View(2), SlotView{});  // row 3 blocked, PlayTime taken, no income for the others
    // An empty slot stands at progress 0 against target 0, and that must not pass for a reached
    // target.
    EXPECT_FALSE(Slot(2).CanComplete());

    Listen();
    Progress(MissionType::ReachFloor, 3, 1);
    ASSERT_TRUE(Slot(0).CanComplete());
    Slot(0).CompleteMission();
    // Slot 0 takes row 3, whose counter already stands at 3; the empty slot then takes row 4.
    EXPECT_EQ(View(0), Row(3, 3));
    EXPECT_EQ(View(1), Generated(MissionType::PlayTime, 6, 4));
    EXPECT_EQ(View(2), Row(4));
    EXPECT_EQ(State(1), MissionState::Complete);
    EXPECT_EQ(State(3), MissionState::Doing);
    EXPECT_EQ(State(4), MissionState::Doing);
    EXPECT_EQ(Wallet().Diamond(), 5.0);
    ASSERT_EQ(bus.Count(SendType::MissionComplete), 1);
    // The message carries the index of the claimed slot, not the id of the mission.
    EXPECT_EQ(bus.Last(SendType::MissionComplete)->args.Get<int32_t>(0), 0);
}

TEST_F(MissionTest, ATableMissionOfferedLateShowsItsCounterAndCanBeClaimedAtOnce) {
    QueueFill(1, 0, 1);
    StartModel();
    // Each upgrade moves both floor counters, so slots 0 and 1 end at 7 against targets of 3 and
    // 5. Progress is shown uncapped.
    for (int floor = 1; floor <= 7; ++floor)
        Floor(floor).Upgrade(true, true);
    EXPECT_EQ(View(0), Row(1, 7));
    EXPECT_EQ(View(1), Row(2, 7));
    EXPECT_EQ(Board().completeCount, 2);

    Listen();
    Slot(0).CompleteMission();
    // Row 3 asks for floor 7, which the counter has already reached, so one claimable slot
    // replaces another and the count stays at 2.
    EXPECT_EQ(View(0), Row(3, 7));
    EXPECT_TRUE(Slot(0).CanComplete());
    EXPECT_EQ(bus.Count(SendType::MissionTip), 0) << "still two claimable slots";

    QueueFill(2, 0, 1);  // row 4 is blocked by slot 1; income now, PlayTime taken: Earn or Spend
    Slot(0).CompleteMission();
    EXPECT_EQ(Wallet().Diamond(), 5.0 + 8.0);
    EXPECT_EQ(View(0), Generated(MissionType::Earn, std::round(Factories().secondIncome * 1200.0), 3));
}

TEST_F(MissionTest, FloorCountersAreRunningMaximaAndTheFactoryCountAddsOne) {
    QueueFill(1, 0, 1);
    StartModel();
    // Floor 3 after floor 5 must not pull the counters back.
    Floor(5).Upgrade(true, true);
    Floor(3).Upgrade(true, true);
    EXPECT_EQ(Counter("ReachFloor_1"), 5.0);
    EXPECT_EQ(Counter("ReachFloorAny"), 5.0);
    EXPECT_EQ(View(0), Row(1, 5));
    EXPECT_EQ(View(1), Row(2, 5));

    struct Message {
        MissionType type;
        double amount;
        int32_t id;
    };
    // Factory 2 reports floor 2 and then 1, so its counter keeps 2 and factory 1 is untouched. The
    // two UnlockFactory messages carry 7 and 2 but add one each.
    const Message messages[] = {
        {MissionType::ReachFloor, 2, 2},     {MissionType::ReachFloor, 1, 2},
        {MissionType::ReachFloorAny, 12, 0}, {MissionType::ReachFloorAny, 4, 0},
        {MissionType::UnlockFactory, 7, 7},  {MissionType::UnlockFactory, 2, 2},
        {MissionType::ReachFloor, 4, 0},     {MissionType::PlayTime, 1, 0},
        {MissionType::Earn, 50, 0},
    };
    for (const Message& m : messages)
        Progress(m.type, m.amount, m.id);
    EXPECT_EQ(Counter("ReachFloor_1"), 5.0);
    EXPECT_EQ(Counter("ReachFloor_2"), 2.0);
    EXPECT_EQ(Counter("ReachFloorAny"), 12.0);
    EXPECT_EQ(Counter("UnlockFactory"), 2.0) << "one per message, whatever the amount";
    EXPECT_EQ(Counter("ReachFloor"), 4.0) << "a message without a factory uses the bare key";
    // Play time and cash have no counter of their own: the minute lands in slot 2, and the Earn
    // amount finds no slot that wants it.
    EXPECT_FALSE(store.HasKey("PlayTime"));
    EXPECT_FALSE(store.HasKey("Earn"));
    EXPECT_EQ(View(0), Row(1, 5));
    EXPECT_EQ(View(1), Row(2, 12));
    EXPECT_EQ(View(2), Generated(MissionType::PlayTime, 5, 3, 1));
}

TEST_F(MissionTest, GeneratedCashTargetsAreFixedWhenTheSlotIsFilled) {
    // Index 1 is Earn and 2 is Spend, the two kinds whose target is derived from income.
    for (const int pick : {1, 2}) {
        SCOPED_TRACE(pick);
        Reset();
        WithIncome();
        QueueFill(3, pick, 3);
        StartModel();
        const double target = Slot(2).TargetValue();
        EXPECT_EQ(target, std::round(Factories().secondIncome * 2400.0));
        Floor(2).Upgrade(true, true);
        Floor(1).Upgrade(true, true);
        // Shows that the upgrades raised the income enough for a recomputed target to differ by
        // more than rounding, so the next check cannot pass by accident.
        EXPECT_GT(Factories().secondIncome * 2400.0, target + 1.0);
        EXPECT_EQ(Slot(2).TargetValue(), target);
        Restart();
        EXPECT_EQ(Slot(2).TargetValue(), target);
    }
}

TEST_F(MissionTest, ARestartRestoresEverySlotWithGeneratedProgressAsAWholeNumber) {
    WithIncome();
    QueueFill(3, 1, 2);
    StartModel();
    Floor(2).Upgrade(true, true);
    // Adding gold sends Earn progress, which reaches the generated mission in slot 2. The running
    // value keeps its fraction while the save holds 1001, and that is what the restart brings
    // back.
    Wallet().AddCoin(1000.6);
    EXPECT_EQ(Slot(2).CurValue(), 1000.6);
    EXPECT_EQ(store.GetString("MissionCur_2", ""), "1001");
    const SlotView before[] = {View(0), View(1), View(2)};
    EXPECT_EQ(before[0], Row(1, 2));
    EXPECT_EQ(before[1], Row(2, 2));

    // Table progress made elsewhere is read from the counters.
    store.SetString("ReachFloorAny", "5");
    // The counter was changed to 5 beforehand, which meets the target of row 2 and makes slot 1
    // claimable as soon as the board loads.
    Restart();
    EXPECT_EQ(View(0), before[0]);
    EXPECT_EQ(View(1), Row(2, 5));
    SlotView restored = before[2];
    restored.cur = 1001.0;
    EXPECT_EQ(View(2), restored);
    // The same object, not an equal copy, so a state change made through the slot is the one the
    // board sees.
    EXPECT_EQ(Slot(0).missionData, Board().GetMissionData(1));
    // The claimable slot is announced at start-up.
    EXPECT_EQ(Board().completeCount, 1);
    EXPECT_EQ(bus.Count(SendType::MissionTip), 1);
}

TEST_F(MissionTest, AClaimPaysOnceAndTheRefilledSlotNeedsItsNewTarget) {
    QueueFill(1, 0, 1);
    StartModel();
    Listen();
    Slot(2).CompleteMission();  // not claimable: nothing happens
    EXPECT_EQ(View(2), Generated(MissionType::PlayTime, 5, 3));
    EXPECT_EQ(bus.Count(SendType::MissionComplete), 0);

    for (int minute = 0; minute < 5; ++minute)
        Progress(MissionType::PlayTime, 1);
    ASSERT_TRUE(Slot(2).CanComplete());
    // Slot 2 is being emptied, so PlayTime is free again and is the sole candidate; r 4 gives 8
    // minutes for 6 diamonds.
    QueueFill(1, 0, 4);
    Slot(2).CompleteMission();
    EXPECT_EQ(Wallet().Diamond(), 3.0);
    EXPECT_EQ(store.GetString("Diamond", ""), "3");
    EXPECT_EQ(View(2), Generated(MissionType::PlayTime, 8, 6));
    EXPECT_EQ(store.GetString("MissionCur_2", ""), "0");
    EXPECT_EQ(store.GetString("MissionTarget_2", ""), "8");
    // The refilled slot starts at 0 of 8, so claiming again straight away pays nothing.
    Slot(2).CompleteMission();
    EXPECT_EQ(Wallet().Diamond(), 3.0);
    EXPECT_EQ(bus.Count(SendType::MissionComplete), 1);
    EXPECT_EQ(bus.Last(SendType::MissionComplete)->args.Get<int32_t>(0), 2);

    for (int minute = 0; minute < 8; ++minute)
        Progress(MissionType::PlayTime, 1);
    Slot(2).CompleteMission();
    // 3 diamonds from the first claim and 6 from the second.
    EXPECT_EQ(Wallet().Diamond(), 9.0);
}

TEST_F(MissionTest, MissionTipIsSentOnlyWhenTheClaimableCountChanges) {
    QueueFill(1, 0, 1);
    StartModel();
    Listen();
    // The steps build on one another: claimable is the count after the step, while tips and
    // valueChanges are running totals since Listen.
    struct Step {
        const char* what;
        std::function<void()> act;
        int claimable;
        int tips;
        int valueChanges;
    };
    // A minute past the target still reports a value change but no tip, as the count stays at 1. A
    // floor in factory 2 also reports a change without helping slot 0. The claim lowers the count
    // from 2 to 1, which sends a tip, and its refill adds no value change.
    const Step steps[] = {
        {"four minutes",
         [] {
             for (int i = 0; i < 4; ++i)
                 Progress(MissionType::PlayTime, 1);
         },
         0, 0, 4},
        {"the fifth minute", [] { Progress(MissionType::PlayTime, 1); }, 1, 1, 5},
        {"a sixth minute", [] { Progress(MissionType::PlayTime, 1); }, 1, 1, 6},
        {"floor 3 of factory 1", [] { Progress(MissionType::ReachFloor, 3, 1); }, 2, 2, 7},
        {"a floor elsewhere", [] { Progress(MissionType::ReachFloor, 4, 2); }, 2, 2, 8},
        {"the play claim",
         [this] {
             QueueFill(1, 0, 1);
             Slot(2).CompleteMission();
         },
         1, 3, 8},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Board().completeCount, s.claimable);
        EXPECT_EQ(bus.Count(SendType::MissionTip), s.tips);
        EXPECT_EQ(bus.Count(SendType::MissionValueChange), s.valueChanges);
    }
}

TEST_F(MissionTest, DamagedSlotKeysNeverBreakTheBoard) {
    struct Case {
        const char* what;
        std::function<void()> seed;
        SlotView slot0;
        // The first row not taken by slot 0 goes to slot 1: row 1 if slot 0 kept its own mission,
        // otherwise row 2.
        int slot1Row;
        bool warns;
    };
    // In the last row progress equals target, so a kind that is not recognised must also keep the
    // slot from being claimed for its 9 diamonds.
    const Case cases[] = {
        {"an id without a row keeps the slot's own generated mission",
         [this] {
             store.SetInt("MissionDataID_0", 999);
             StoreGeneratedSlot(0, MissionType::PlayTime, "6", 4, "2");
         },
         {999, MissionType::PlayTime, 6, 2, 4},
         1,
         false},
        {"an id without a row and without a target is filled again",
         [this] { store.SetInt("MissionDataID_0", 999); }, Row(1), 2, false},
        {"an unknown kind reads as empty and is filled again",
         [this] { StoreGeneratedSlot(0, static_cast<MissionType>(42), "10", 9, "10"); }, Row(1), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        c.seed();
        engine::LogCapture log;
        StartModel();
        EXPECT_EQ(View(0), c.slot0);
        EXPECT_EQ(View(1), Row(c.slot1Row));
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "MissionType_0 42 is not a kind of mission"),
                  c.warns);
        EXPECT_EQ(Board().completeCount, 0);
    }
}

// The id 999 matches no row, so the slot runs on its own saved keys: 6 of 6 minutes is claimable
// and pays 4. The refill then has to write id 0, or the stale id would stay in the save beside the
// new mission.
TEST_F(MissionTest, AGeneratedMissionInASlotWithAStaleIdForgetsTheId) {
    store.SetInt("MissionDataID_0", 999);
    StoreGeneratedSlot(0, MissionType::PlayTime, "6", 4, "6");
    StartModel();
    EXPECT_EQ(Slot(0).missionData, nullptr);
    ASSERT_TRUE(Slot(0).CanComplete());
    QueueFill(1, 0, 1);
    Slot(0).CompleteMission();
    EXPECT_EQ(Wallet().Diamond(), 4.0);
    EXPECT_EQ(View(0), Generated(MissionType::PlayTime, 5, 3));  // row 3 is blocked by slot 1's ReachFloor
    EXPECT_EQ(store.GetInt("MissionDataID_0", -1), 0);
}

TEST_F(MissionTest, TheWindowTextFillsTheTargetOrTheFactoryAndTheTarget) {
    StartModel();
    struct Case {
        // Each row overwrites slot 0 in place, so the texts can be checked without playing the
        // board into that state.
        std::function<void(MissionInfo&)> fill;
        const char* pattern;
        const char* text;
    };
    // For ReachFloor the factory takes {0} and the floor {1}; the other kinds with a placeholder
    // put the target in {0}. Cash is abbreviated, 9900 to 9.9K, and the Null kind has neither
    // pattern nor text.
    const Case cases[] = {
        {[](MissionInfo& s) { s.SetData(MissionType::PlayTime, 7, 3); }, "Play for {0}m", "Play for 7m"},
        {[](MissionInfo& s) { s.SetData(MissionType::Earn, 9900, 3); }, "Earn {0} cash", "Earn 9.9K cash"},
        {[](MissionInfo& s) { s.SetData(MissionType::Spend, 1500000, 3); }, "Spend {0} cash",
         "Spend 1.5M cash"},
        {[](MissionInfo& s) { s.SetData(*Board().GetMissionData(1)); }, "Reach floor {1} in factory {0}",
         "Reach floor 3 in factory 1"},
        {[](MissionInfo& s) { s.SetData(*Board().GetMissionData(4)); }, "Reach floor {0}", "Reach floor 10"},
        {[](MissionInfo& s) { s.SetData(*Board().GetMissionData(5)); }, "Unlock {0} factories",
         "Unlock 2 factories"},
        {[](MissionInfo& s) { s.SetData(MissionType::Null, 0, 0); }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.fill(Slot(0));
        // GetDesc returns the pattern with its placeholders still in it; GetFilledDesc puts the
        // slot's figures in.
        EXPECT_EQ(Slot(0).GetDesc(), c.pattern);
        EXPECT_EQ(Slot(0).GetFilledDesc(), c.text);
    }
}

}  // namespace
