/*
 * Checks the weighted draw of the prize wheel and what each kind of segment pays. Init adds up the
 * rows' Probability values into totalProbability, GetSpinIndex draws from 1 to that sum and finds
 * the segment, and GetReward on a segment's SpinInfo pays it. Tests either use the shipped table
 * or swap in rows before the model starts; since the wheel outlives a test, the fixture has to put
 * the shipped rows back and initialise it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/model/SpinMgr.h"
#include "game/refdata/RefSpin.h"
#include "unit/game/model/ModelTestBed.h"
#include "unit/game/model/ScopedRows.h"

namespace {

RefSpin Row(int index, RewardType type, int value, int probability) {
    RefSpin row;
    row.Index = index;
    row.RewardType = type;
    row.Value = value;
    row.Probability = probability;
    return row;
}

// The wheel on the shipped table, or on rows of a test's own, which it puts back afterwards.
class SpinTest : public ModelTest {
protected:
    // The order matters: the shipped rows must be back before Init reads the table again. Tests
    // that swapped nothing skip both steps.
    void TearDown() override {
        if (m_rows) {
            m_rows.reset();
            // The wheel outlives the test; let it drop the test's rows.
            SpinMgr::Instance().Init();
        }
        ModelTest::TearDown();
    }
    void UseRows(const std::vector<RefSpin>& rows) {
        m_rows.reset();  // the shipped rows back first, so that they are what the next rows give back
        m_rows = std::make_unique<ScopedRows<RefSpin, &RefSpin::Index>>(rows);
        // Started after the swap so that the wheel is built from the new rows.
        StartModel();
    }
    static SpinMgr& Wheel() { return SpinMgr::Instance(); }

private:
    std::unique_ptr<ScopedRows<RefSpin, &RefSpin::Index>> m_rows;
};

TEST_F(SpinTest, TheDrawIsTakenByTheFirstSegmentWhoseRunningWeightReachesIt) {
    // The running weights are 10, 10 and 40. Draws 1 to 10 stop at index 7 and 11 to 40 at index
    // 9; index 8 adds no weight, so no draw can land on it.
    UseRows({Row(7, RewardType::Coin, 60, 10), Row(8, RewardType::Diamond, 5, 0),
             Row(9, RewardType::Coin, 300, 30)});
    ASSERT_EQ(Wheel().totalProbability, 40);
    struct Case {
        int draw;
        int index;
    };
    const Case cases[] = {{1, 7}, {10, 7}, {11, 9}, {40, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        random.PushRange(1, 40, c.draw);
        EXPECT_EQ(Wheel().GetSpinIndex(), c.index);
    }
}

TEST_F(SpinTest, TheShippedWheelSumsItsWeightsOnceEvenWhenStartedAgain) {
    StartModel();
    Wheel().Init();  // the wheel lives in the scene and survives a restart of the model
    EXPECT_EQ(Wheel().infoList.size(), 8u);
    // A second Init that added to the old sum would give 200 here.
    EXPECT_EQ(Wheel().totalProbability, 100);
    ASSERT_NE(Wheel().GetSpinInfo(3), nullptr);
    EXPECT_EQ(Wheel().GetSpinInfo(3)->refSpin.Value, 300);
    EXPECT_EQ(Wheel().GetSpinInfo(99), nullptr);
    // The highest possible draw must still find a segment, the last one.
    random.PushRange(1, 100, 100);
    EXPECT_EQ(Wheel().GetSpinIndex(), 8);
}

TEST_F(SpinTest, AWheelWithNothingToPickGivesZero) {
    // No rows at all, and one row without weight: both sum to 0, and the result 0 is the index of
    // none of these rows.
    for (const auto& rows : {std::vector<RefSpin>{}, std::vector<RefSpin>{Row(1, RewardType::Coin, 60, 0)}}) {
        SCOPED_TRACE(rows.size());
        UseRows(rows);
        EXPECT_EQ(Wheel().totalProbability, 0);
        EXPECT_EQ(Wheel().GetSpinIndex(), 0);
    }
}

TEST_F(SpinTest, CashPaysSecondsOfIncomeAsEarnedDiamondsAreAddedAndAnItemPaysNothing) {
    UseRows(
        {Row(1, RewardType::Coin, 60, 1), Row(2, RewardType::Diamond, 5, 1), Row(3, RewardType::Item, 7, 1)});
    Factories().secondIncome = 5.0;
    struct Case {
        int index;
        double value;
        double gold;
        double diamonds;
        int earnMessages;
    };
    // Gold, diamonds and message counts are running totals over the three rewards. Row 1 pays 60
    // seconds at 5 each, so 300; the item reports a value of 1 although its row says 7.
    const Case cases[] = {{1, 300.0, 300.0, 0.0, 1}, {2, 5.0, 300.0, 5.0, 1}, {3, 1.0, 300.0, 5.0, 1}};
    MsgRecorder bus;
    bus.Listen<SendType::MissionValueAdd>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const SpinInfo& info = *Wheel().GetSpinInfo(c.index);
        EXPECT_EQ(info.GetRewardValue(), c.value);
        info.GetReward();
        EXPECT_EQ(Wallet().Gold(), c.gold);
        EXPECT_EQ(Wallet().Diamond(), c.diamonds);
        EXPECT_EQ(bus.Count(SendType::MissionValueAdd), c.earnMessages);
    }
    // The one message comes from the cash segment and carries the paid amount, not the 60 seconds
    // in the row.
    EXPECT_EQ(bus.Last(SendType::MissionValueAdd)->args.Get<MissionType>(0), MissionType::Earn);
    EXPECT_EQ(bus.Last(SendType::MissionValueAdd)->args.Get<double>(1), 300.0);
}

}  // namespace
