/*
 * Checks hiring and upgrading of CEOs and how their skills reach the income. A hire costs diamonds
 * by the number of hires so far and picks among the unhired by weight, and upgrades cost more with
 * each level. Both change the additions per skill kind, and these in turn change the gain of the
 * floors. Levels and the hire count are loaded at start, so tests write them to the store first
 * and read results from the manager, the wallet and the store.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

class CEOMgrTest : public ModelTest {
protected:
    // Writes the save before StartModel, which loads it. A hire count of -1 leaves the key out, as
    // in a save where nobody was hired.
    void Start(const std::map<int, int>& ceoLevels = {}, int hireCount = -1) {
        for (const auto& [ceo, lv] : ceoLevels)
            store.SetInt("CEOLv_" + std::to_string(ceo), lv);
        if (hireCount >= 0) store.SetInt("HireCEOCount", hireCount);
        StartModel();
    }
    static CEOMgr& Ceos() { return CEOMgr::Instance(); }
    static int Lv(int index) { return Ceos().GetInfo(index)->Lv(); }
};

TEST_F(CEOMgrTest, TheFirstHireIsFreeAndAlwaysTheTablesFirstCeo) {
    Start();
    ASSERT_EQ(Ceos().infoList.size(), 12u);
    EXPECT_EQ(Ceos().GetHireCost(), 0.0);
    EXPECT_TRUE(Ceos().CanHire());
    EXPECT_TRUE(Ceos().HasCEOLock());
    // CEO 1 has weight 0 and could not win a weighted draw, so the first hire has to bypass the
    // draw.
    random.PushRange(1, 195, 195);  // would pick the last one if the draw were used
    Ceos().RandomHire();
    EXPECT_EQ(Lv(1), 1);  // weight 0, still chosen
    EXPECT_EQ(Ceos().HireCount(), 1);
    EXPECT_EQ(store.GetInt("HireCEOCount", 0), 1);
    EXPECT_EQ(store.GetInt("CEOLv_1", 0), 1);
    EXPECT_EQ(Wallet().Diamond(), 0.0);
    // The price is 20 times the hires made so far: 0, then 20, then 40.
    EXPECT_EQ(Ceos().GetHireCost(), 20.0);
}

TEST_F(CEOMgrTest, LaterHiresCostTwentyMoreEachAndDrawByWeight) {
    // With CEO 1 hired the weights are 30, 30, 25, 25, 20, 15, 15, 12, 10, 8, 5 (sum 195) for CEOs 2 to 12.
    struct Case {
        int draw;
        int hired;
    };
    // The draws sit on the edges of the running sums: 1 to 30 is CEO 2, 31 to 60 CEO 3, and 61
    // begins CEO 4. The sum up to CEO 10 is 182, so 183 to 190 is CEO 11 and 191 to 195 CEO 12.
    const Case cases[] = {{1, 2}, {30, 2}, {31, 3}, {60, 3}, {61, 4}, {190, 11}, {191, 12}, {195, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        ModelStartup::Clear();
        SingletonRegistry::ResetAll();
        store.DeleteAll();
        Start({{1, 1}}, 1);
        // One diamond short of the price of 20. The refused hire comes before the draw is
        // scripted, so it has nothing to use up.
        Wallet().SetDiamond(19);
        Ceos().RandomHire();
        EXPECT_EQ(Ceos().HireCount(), 1);  // refused
        Wallet().SetDiamond(25);
        random.PushRange(1, 195, c.draw);
        Ceos().RandomHire();
        EXPECT_EQ(Lv(c.hired), 1);
        EXPECT_EQ(Wallet().Diamond(), 5.0);
        EXPECT_EQ(Ceos().HireCount(), 2);
        EXPECT_EQ(Ceos().GetHireCost(), 40.0);
    }
}

TEST_F(CEOMgrTest, WeightsThatNeverReachTheDrawPickTheLastUnhiredCeo) {
    std::map<int, int> levels;
    // Hiring all the others leaves a total weight of 0, so no draw can choose. The last unhired
    // CEO is taken, and the hire does not fail after being paid for.
    for (int index = 2; index <= 12; ++index)
        levels[index] = 1;
    Start(levels, 11);  // only CEO 1 is left, and its weight is 0
    Wallet().SetDiamond(1000);
    Ceos().RandomHire();
    EXPECT_EQ(Lv(1), 1);
    EXPECT_FALSE(Ceos().HasCEOLock());
    // 780 diamonds are left after the price of 220, enough for another hire at 240, so the refusal
    // below is due to the empty list and not to the price.
    const double diamonds = Wallet().Diamond();
    Ceos().RandomHire();  // everyone is hired: nothing charged
    EXPECT_EQ(Wallet().Diamond(), diamonds);
    EXPECT_EQ(Ceos().HireCount(), 12);
}

TEST_F(CEOMgrTest, UpgradesCostTheRowsCostPlusTwoPerLevelAboveOne) {
    Start({{1, 1}}, 1);
    CEOInfo& ceo = *Ceos().GetInfo(1);  // Cost 10
    EXPECT_EQ(ceo.GetCost(), 10.0);
    Wallet().SetDiamond(9);
    EXPECT_FALSE(ceo.CanUpgrade());
    ceo.Upgrade(false);
    EXPECT_EQ(ceo.Lv(), 1);
    // Exactly the next two upgrades: 10 at level 1, then 10 + 2 at level 2.
    Wallet().SetDiamond(22);
    ceo.Upgrade(false);
    EXPECT_EQ(ceo.Lv(), 2);
    EXPECT_EQ(Wallet().Diamond(), 12.0);
    EXPECT_EQ(ceo.GetCost(), 12.0);
    ceo.Upgrade(false);
    EXPECT_EQ(Wallet().Diamond(), 0.0);
    // The wallet is empty here, so passing true raises the level without payment. Level 5 is the
    // top for this CEO.
    ceo.Upgrade(true);
    EXPECT_EQ(ceo.Lv(), 4);
    EXPECT_FALSE(ceo.IsMax());
    ceo.Upgrade(true);
    EXPECT_TRUE(ceo.IsMax());
    EXPECT_EQ(store.GetInt("CEOLv_1", 0), 5);
}

TEST_F(CEOMgrTest, AdditionsAreRefreshedBeforeTheFloorsSoAHireReachesEveryFloorAtOnce) {
    store.SetInt("1_Floor_1", 1);
    // A floor of the second factory, to show that the addition is not limited to the first one.
    store.SetInt("2_Floor_12", 2);
    Start();
    ASSERT_EQ(Floor(1).gain, 20.0);
    Ceos().RandomHire();  // CEO 1: Profits +0.05 per level
    EXPECT_FLOAT_EQ(Ceos().GetTypeAddition(CEOSkillType::Profits), 0.05f);
    // 1.05f widened to double differs from 1.05 by more than this comparison allows, so the
    // expected value takes the same path through float.
    EXPECT_DOUBLE_EQ(Floor(1).gain, 20.0 * static_cast<double>(1.05f));
    EXPECT_DOUBLE_EQ(Floor(12).gain, 1e11 * 17 * 2 * static_cast<double>(1.05f));
    Wallet().SetDiamond(10);
    Ceos().GetInfo(1)->Upgrade(false);
    EXPECT_FLOAT_EQ(Ceos().GetTypeAddition(CEOSkillType::Profits), 0.1f);
    EXPECT_DOUBLE_EQ(Floor(1).gain, 20.0 * static_cast<double>(1.0f + 0.05f * 2));
    EXPECT_FLOAT_EQ(Ceos().GetInfo(1)->GetSkillAddition(*RefCEOSkill::GetRef(1)), 0.1f);
}

TEST_F(CEOMgrTest, KindsWithoutAHiredCeoAddNothing) {
    Start({{4, 2}});  // CEO 4: AwayTime +5 and AwayProfit +0.1 per level
    // Additions grow with the level: at level 2, 5 * 2 gives 10 and 0.1 * 2 gives 0.2.
    EXPECT_FLOAT_EQ(Ceos().GetTypeAddition(CEOSkillType::AwayTime), 10.0f);
    EXPECT_FLOAT_EQ(Ceos().GetTypeAddition(CEOSkillType::AwayProfit), 0.2f);
    EXPECT_EQ(Ceos().GetTypeAddition(CEOSkillType::FactorTime), 0.0f);
    EXPECT_EQ(Ceos().GetTypeAddition(CEOSkillType::Profits), 0.0f);  // CEO 1 is at level 0
    EXPECT_TRUE(Ceos().additionDic.count(CEOSkillType::Profits));    // but the entry exists
}

TEST_F(CEOMgrTest, SkillListsSkipPiecesThatAreNotKnownSkills) {
    Start();
    RefCEO row;
    row.Index = 77;
    // Holds a known skill, a piece that is no number, a number without a row, an empty piece and
    // another known skill. The known ones keep their order. The text piece gives a warning and the
    // unknown number an error.
    row.Skills = "1, x,99,,8";
    engine::LogCapture capture;
    CEOInfo info(row);
    ASSERT_EQ(info.skillList.size(), 2u);
    EXPECT_EQ(info.skillList[0]->Index, 1);
    EXPECT_EQ(info.skillList[1]->Index, 8);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "CEO 77 skill"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "error RefCEOSkill key:99"));
}

}  // namespace
