/*
 * Loads one small table for each record class through Init and compares the resulting fields with
 * the cells. The texts must all be in place before LoadAll, because a missing table logs an error
 * and LoadAll demands none. Records are then fetched by key, with a null check before a pointer is
 * used at length. A separate test covers how table names and key column names are formed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefFloorColor.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefMission.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"
#include "game/refdata/RefUnits.h"
#include "game/refdata/RefWorld.h"
#include "unit/game/refdata/RefDataFixture.h"

namespace {

// Every record class reads its own columns by name; the columns are shuffled here to show that order does
// not matter, and each table is loaded without a single message.
class RefRecords : public RefDataFixture {
protected:
    // Runs the whole Init and not single loads, so one unreadable or misnamed column in the
    // fourteen tables would show up as an error here.
    void LoadAll() {
        engine::LogCapture capture;
        engine::RoutineRunner runner;
        runner.Start(RefDataMgr::Instance().Init());
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    }
};

TEST_F(RefRecords, EveryClassReadsEveryColumnIntoItsField) {
    // The key column ItemId comes second here, so the record is stored under 8 only if the key is
    // found by its header.
    texts["refdata/shop"] =
        "t\nDesc\tItemId\tUnLockType\tItemType\tParam\tValue\nSign {0} days\t8\tTask\tBoost\t2\t4\n";
    texts["refdata/units"] = "t\nPart\tUnitsID\nK\t0\n";
    // The MapName column fills the field WorldName in this class, while RefMap reads a column of
    // the same header into MapName.
    texts["refdata/world"] = "t\nIndex\tMapName\tStartFactory\tEndFactory\n102\tDairy\t6\t10\n";
    texts["refdata/map"] = "t\nIndex\tMapName\tShowZoo\n7\tFactory_2_2\tTRUE\n";
    // Row 12 has a member name in lower case and whole minutes; row 13 has a fraction and a plain
    // number for the enumeration, to show how those two are read.
    texts["refdata/floor"] =
        "t\nFloorID\tFactory\tGrindRate\tUnlockTime\tProductType\tProductID\n12\t2\t4\t30\tsheep\t2\n13\t2\t4"
        "\t30.5\t2\t3\n";
    texts["refdata/producespeed"] = "t\nLv\tSpeed\n3\t0.618\n";
    texts["refdata/spin"] = "t\nIndex\tRewardType\tValue\tProbability\n2\tDiamond\t5\t15\n";
    texts["refdata/mission"] =
        "t\nMissionId\tMissionType\tMissionMethod\tFactorId\tCondition\tDesc\tRewardType\tRewardValue\n"
        "4\tReachFloor\tSingle\t3\t7\tReach {1} in {0}\tDiamond\t9\n";
    // Skills holds a comma inside one cell; columns are split at tabs, so the comma stays part of
    // the text.
    texts["refdata/ceo"] =
        "t\nIndex\tName\tSkills\tProbability\tCost\tIcon\tDesc\n4\tMilo\t3,5\t25\t15\tceo_04\tNight shift\n";
    texts["refdata/ceoskill"] = "t\nIndex\tCEOSkillType\tDesc\tAdd\n3\tUpgradePrice1\tPrice {0}%\t-0.02\n";
    texts["refdata/boost"] = "t\nIndex\tBoostType\tMultiple\tTime\tIconStr\n3\tBoost_x5\t5\t3600\tboost_x5\n";
    texts["refdata/floorcolor"] =
        "t\nFloorID\tFactory\tColorA\tColorB\tProductType\tProductID\n12\t2\t#F2D56D\t#B29736\tCow\t2\n";
    texts["refdata/sign"] = "t\nDay\tRewardType\tRewardNum\n3\tCoin\t4500\n";
    texts["refdata/task"] = "t\nTaskId\tTaskType\tCondition\n2\tSignInDay\t7\n";
    // Must follow the last assignment to texts, since the tables are read during this call.
    LoadAll();

    const RefShop* shop = RefShop::GetRef(8);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ItemId, 8);
    EXPECT_EQ(shop->UnLockType, UnLockType::Task);
    EXPECT_EQ(shop->ItemType, ItemType::Boost);
    EXPECT_EQ(shop->Param, 2);
    EXPECT_EQ(shop->Value, 4);
    // The placeholder is stored as written; loading fills nothing in.
    EXPECT_EQ(shop->Desc, "Sign {0} days");

    ASSERT_NE(RefUnits::GetRef(0), nullptr);
    EXPECT_EQ(RefUnits::GetRef(0)->Part, "K");

    const RefWorld* world = RefWorld::GetRef(102);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->WorldName, "Dairy");
    EXPECT_EQ(world->StartFactory, 6);
    EXPECT_EQ(world->EndFactory, 10);

    const RefMap* map = RefMap::GetRef(7);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->MapName, "Factory_2_2");
    EXPECT_TRUE(map->ShowZoo);

    const RefFloor* floor = RefFloor::GetRef(12);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->Factory, 2);
    EXPECT_EQ(floor->GrindRate, 4);
    // Compared exactly, because a whole number such as 30 has an exact float form; the fractions
    // 0.618 and -0.02 are compared with a tolerance instead.
    EXPECT_EQ(floor->UnlockTime, 30.0f);
    EXPECT_EQ(floor->ProductType, ProductType::Sheep);
    EXPECT_EQ(floor->ProductID, 2);
    // Whole minutes only: a fraction reads as 0; an enumeration number reads as its member.
    EXPECT_EQ(RefFloor::GetRef(13)->UnlockTime, 0.0f);
    EXPECT_EQ(RefFloor::GetRef(13)->ProductType, ProductType::Cow);

    EXPECT_FLOAT_EQ(RefProduceSpeed::GetRef(3)->Speed, 0.618f);

    const RefSpin* spin = RefSpin::GetRef(2);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->RewardType, RewardType::Diamond);
    EXPECT_EQ(spin->Value, 5);
    EXPECT_EQ(spin->Probability, 15);

    const RefMission* mission = RefMission::GetRef(4);
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->MissionType, MissionType::ReachFloor);
    EXPECT_EQ(mission->MissionMethod, MissionMethod::Single);
    EXPECT_EQ(mission->FactorId, 3);
    EXPECT_EQ(mission->Condition, 7);
    EXPECT_EQ(mission->Desc, "Reach {1} in {0}");
    EXPECT_EQ(mission->RewardType, RewardType::Diamond);
    EXPECT_EQ(mission->RewardValue, 9);

    const RefCEO* ceo = RefCEO::GetRef(4);
    ASSERT_NE(ceo, nullptr);
    EXPECT_EQ(ceo->Name, "Milo");
    // Kept as one string, so splitting it into skill numbers is left to whoever uses the record.
    EXPECT_EQ(ceo->Skills, "3,5");
    EXPECT_EQ(ceo->Probability, 25);
    EXPECT_EQ(ceo->Cost, 15);
    EXPECT_EQ(ceo->Icon, "ceo_04");
    EXPECT_EQ(ceo->Desc, "Night shift");

    const RefCEOSkill* skill = RefCEOSkill::GetRef(3);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->CEOSkillType, CEOSkillType::UpgradePrice1);
    EXPECT_EQ(skill->Desc, "Price {0}%");
    EXPECT_FLOAT_EQ(skill->Add, -0.02f);

    const RefBoost* boost = RefBoost::GetRef(3);
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->BoostType, BoostType::Boost_x5);
    EXPECT_EQ(boost->Multiple, 5.0f);
    EXPECT_EQ(boost->Time, 3600);
    // The same spelling goes two ways: here it stays text, while the BoostType column matched its
    // member by name.
    EXPECT_EQ(boost->IconStr, "boost_x5");

    // Key 12 also exists in the floor table. The classes have separate caches, so the two records
    // do not collide.
    const RefFloorColor* colour = RefFloorColor::GetRef(12);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->Factory, 2);
    EXPECT_EQ(colour->ColorA, "#F2D56D");
    EXPECT_EQ(colour->ColorB, "#B29736");
    EXPECT_EQ(colour->ProductType, ProductType::Cow);
    EXPECT_EQ(colour->ProductID, 2);

    ASSERT_NE(RefSign::GetRef(3), nullptr);
    EXPECT_EQ(RefSign::GetRef(3)->RewardType, RewardType::Coin);
    EXPECT_EQ(RefSign::GetRef(3)->RewardNum, 4500);

    ASSERT_NE(RefTask::GetRef(2), nullptr);
    EXPECT_EQ(RefTask::GetRef(2)->TaskType, TaskType::SignInDay);
    EXPECT_EQ(RefTask::GetRef(2)->Condition, 7);
}

// For RefCEOSkill the prefix goes and the rest is lowered, giving "ceoskill". Key column names are
// a separate matter: RefFloor returns its header with capitals kept, and the plain base returns
// its whole name in lower case, prefix included.
TEST(RefRecordNames, TableNamesAreTheClassNamesWithoutRefInLowerCase) {
    EXPECT_EQ(RefProduceSpeed::TableName(), "producespeed");
    EXPECT_EQ(RefCEOSkill::TableName(), "ceoskill");
    EXPECT_EQ(RefFloorColor::TableName(), "floorcolor");
    EXPECT_EQ(RefFloor().GetFirstKeyName(), "FloorID");
    EXPECT_EQ(RefBase().GetFirstKeyName(), "refbase");
}

}  // namespace
