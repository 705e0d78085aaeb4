/*
 * Records which messages and analytics events a floor upgrade sends, in what order and with which
 * arguments. The fixture starts the model first and subscribes afterwards, so a test sees just
 * what its own calls cause. Upgrades on the factory being shown reach the scene as well as the
 * missions, while those on another factory reach the missions alone.
 */
#include <gtest/gtest.h>

#include "unit/game/model/ModelTestBed.h"

namespace {

class FloorMessages : public ModelTest {
protected:
    // Subscribing after StartModel keeps start-up messages out of the recording; the exact lists
    // below would not match otherwise.
    void SetUp() override {
        ModelTest::SetUp();
        StartModel();
        bus.Listen<SendType::MissionValueAdd, SendType::FloorUnlock, SendType::FloorUpgrade,
                   SendType::GoldChange>();
    }
    MsgRecorder bus;
};

// Floor 1 has an unlock price of 0, so the purchase needs no gold beforehand. It also opens
// factory 1, which is why UnlockFactory comes ahead of the two floor missions.
TEST_F(FloorMessages, ReachingLevelOneSendsProgressThenUnlockThenUpgrade) {
    Floor(1).Upgrade(false, false);
    using S = SendType;
    ASSERT_EQ(bus.Types(), (std::vector<S>{S::GoldChange, S::MissionValueAdd, S::MissionValueAdd,
                                           S::MissionValueAdd, S::FloorUnlock, S::FloorUpgrade}));
    struct Expected {
        MissionType type;
        double value;
        int32_t qualifier;
    };
    const Expected missions[] = {{MissionType::UnlockFactory, 1, 1},
                                 {MissionType::ReachFloorAny, 1, 0},
                                 {MissionType::ReachFloor, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        // Index 0 holds the GoldChange, so the three mission messages sit at 1 to 3.
        const MsgArgs& args = bus.seen[1 + i].args;
        EXPECT_EQ(args.Get<MissionType>(0), missions[i].type);
        EXPECT_EQ(args.Get<double>(1), missions[i].value);
        EXPECT_EQ(args.Get<int32_t>(2), missions[i].qualifier);
    }
    EXPECT_EQ(bus.seen[5].args.Get<int32_t>(0), 1);
    EXPECT_EQ(bus.seen[5].args.Get<int32_t>(1), 1);
    EXPECT_EQ(analytics.DesignIds(), (std::vector<std::string>{"FactoryUnlock:1", "FloorUnlock:1"}));
}

TEST_F(FloorMessages, AFloorOfAnotherFactoryCountsButDoesNotTalkToTheScene) {
    Floor(12).Upgrade(true, true);  // position 2 of factory 2, while factory 1 is shown
    using S = SendType;
    ASSERT_EQ(bus.Types(), (std::vector<S>{S::MissionValueAdd, S::MissionValueAdd}));
    EXPECT_EQ(bus.seen[0].args.Get<MissionType>(0), MissionType::ReachFloorAny);
    // ReachFloorAny carries the floor's number in the whole game, 12, while ReachFloor carries its
    // position, 2, with the factory as qualifier.
    EXPECT_EQ(bus.seen[0].args.Get<double>(1), 12.0);
    EXPECT_EQ(bus.seen[1].args.Get<MissionType>(0), MissionType::ReachFloor);
    EXPECT_EQ(bus.seen[1].args.Get<double>(1), 2.0);
    EXPECT_EQ(bus.seen[1].args.Get<int32_t>(2), 2);
    EXPECT_EQ(analytics.DesignIds(), std::vector<std::string>{"FloorUnlock:12"});
}

TEST_F(FloorMessages, HigherLevelsOnlyAnnounceTheUpgrade) {
    Floor(1).Upgrade(true, false);
    // The first upgrade only brings the floor to level 1; its messages are dropped so that the
    // step to level 2 is seen alone.
    bus.seen.clear();
    analytics.Clear();
    Floor(1).Upgrade(true, false);
    EXPECT_EQ(bus.Types(), std::vector<SendType>{SendType::FloorUpgrade});
    EXPECT_TRUE(analytics.DesignIds().empty());
}

TEST_F(FloorMessages, ProductsReportTheirProgressOnTheCurrentFactoryOnly) {
    MsgRecorder progress;
    progress.Listen<SendType::ProductProgress>();
    Floor(1).Upgrade(true, false);
    Floor(11).Upgrade(true, true);
    // Four seconds are longer than one level-one cycle of 2 / 0.55 = 3.636 s. Floor 11 produces
    // too, but belongs to a factory that is not shown.
    Run(4.0);
    // Must stop the test on an empty recording, since seen[0] and back() below would be undefined.
    ASSERT_GT(progress.Count(SendType::ProductProgress), 0);
    for (const SeenMsg& msg : progress.seen)
        EXPECT_EQ(msg.args.Get<int32_t>(0), 1);
    EXPECT_EQ(progress.seen[0].args.Get<float>(2), 0.0f);  // the release
    const float last = progress.seen.back().args.Get<float>(2);
    EXPECT_GT(last, 0.0f);
    EXPECT_LT(last, 1.0f);
}

}  // namespace
