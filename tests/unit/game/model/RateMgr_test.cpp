/*
 * Checks when the rating window is requested, first by calling ShowRateWindow directly and then
 * through floor upgrades, and that ShowRate leads to the store dialog. Requests are counted from
 * the recorded interface calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/model/RateMgr.h"
#include "unit/game/model/ModelTestBed.h"

namespace {

class RateTest : public ModelTest {
protected:
    static int RateWindows() { return InterfaceHooks::Count(InterfaceHooks::Kind::RateWindow); }
};

TEST_F(RateTest, OnlyFloorOneReachingExactlyLevelFifteenOpensTheWindow) {
    struct Case {
        int floorID;
        int lv;
        int windows;
    };
    // Levels 14 and 16 show that the level is compared for equality, and floors 2 and 11 that
    // level 15 alone is not enough.
    const Case cases[] = {{1, 14, 0}, {2, 15, 0}, {1, 16, 0}, {11, 15, 0}, {1, 15, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floorID << " at " << c.lv);
        // The model is not restarted between cases, so earlier calls would otherwise be counted
        // again.
        InterfaceHooks::ClearRecorded();
        RateMgr::Instance().ShowRateWindow(c.floorID, c.lv);
        EXPECT_EQ(RateWindows(), c.windows);
        EXPECT_EQ(InterfaceHooks::Recorded().size(), static_cast<size_t>(c.windows));
    }
}

TEST_F(RateTest, TheFirstFloorsFifteenthLevelAsksOnceWhileFloorTwoIsLocked) {
    StartModel();
    for (int lv = 1; lv <= 14; ++lv)
        Floor(1).Upgrade(true, false);
    EXPECT_EQ(RateWindows(), 0);
    // The fifteenth upgrade takes the floor from level 14 to 15.
    Floor(1).Upgrade(true, false);
    EXPECT_EQ(RateWindows(), 1);
    for (int lv = 16; lv <= 20; ++lv)
        Floor(1).Upgrade(true, false);
    EXPECT_EQ(RateWindows(), 1);
}

TEST_F(RateTest, NoRequestOnceFloorTwoIsBuilt) {
    StartModel();
    Floor(1).Upgrade(true, false);
    Floor(2).Upgrade(true, true);
    // Floor 1 passes level 15 on the way to 20, so only the built floor 2 can hold the request
    // back.
    for (int lv = 2; lv <= 20; ++lv)
        Floor(1).Upgrade(true, false);
    EXPECT_EQ(RateWindows(), 0);
}

TEST_F(RateTest, RatingHandsOverToTheStoreDialogAndNothingElse) {
    engine::LogCapture capture;
    RateMgr::Instance().ShowRate();
    EXPECT_EQ(InterfaceHooks::Count(InterfaceHooks::Kind::StoreRating), 1);
    EXPECT_EQ(InterfaceHooks::Recorded().size(), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "ShowRate"));
}

}  // namespace
