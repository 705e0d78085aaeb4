// The pile at the collection point comes to rest and sleeps, so that a full pile costs the physics nothing
// while products keep rolling in beside it; feeding it wakes it, and collecting still clears it.
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/scene/EndProductView.h"
#include "game/scene/FinishedProductView.h"
#include "unit/game/scene/SceneTestBed.h"

namespace scene_test {
namespace {

constexpr float kDt = 0.02f;

int AwakeItems(const FactoryView& view) {
    int awake = 0;
    for (const EndProductView* item : view.endProductViewsList)
        awake += item->m_rig && !item->m_rig->IsSleeping() ? 1 : 0;
    return awake;
}

class PileSleepTest : public SceneTest {
protected:
    // A full pile left alone until it has settled; nothing else rolls in meanwhile.
    FactoryView& SettledPile(int items) {
        BuildFloors(1, 1, 1);
        StartPlay();
        FactoryView& view = CurView();
        scene->Find("Model")->SetActive(false);
        view.ShowEndEmoji(items);
        // Items dropped all at once take a few seconds to pack down; a fed pile is quicker.
        Play(8.0, kDt);
        return view;
    }

    // Game time until every item of the pile sleeps, or `limit` if it is still awake then.
    float SecondsUntilAsleep(const FactoryView& view, float limit) {
        float seconds = 0.0f;
        while (AwakeItems(view) > 0 && seconds < limit) {
            Step(kDt);
            seconds += kDt;
        }
        return seconds;
    }
};

TEST_F(PileSleepTest, AFullPileFallsAsleepOnceItHasSettled) {
    FactoryView& view = SettledPile(200);
    ASSERT_EQ(view.endProductViewsList.size(), 200u);
    EXPECT_EQ(AwakeItems(view), 0);
}

TEST_F(PileSleepTest, AnItemDroppedOnTheSleepingPileWakesItAndItSleepsAgainWithinASecond) {
    FactoryView& view = SettledPile(200);
    ASSERT_EQ(AwakeItems(view), 0);
    // As a product arriving at the recycle zone does: a new item falls from the collection point.
    view.CreateEndEmoji(ProductType::Emoji, 1);
    EndProductView& fed = *view.endProductViewsList.back();
    const glm::vec3 dropped = fed.transform().position();
    int woken = 0;
    float seconds = 0.0f;
    for (; seconds < 1.0f && woken <= 1; seconds += kDt) {
        Step(kDt);
        woken = AwakeItems(view);
    }
    EXPECT_GT(woken, 1) << "the new item lands on the pile and wakes the items it hits";
    EXPECT_LE(seconds + SecondsUntilAsleep(view, 2.0f), 1.0f) << "from the drop until the pile sleeps";
    EXPECT_EQ(AwakeItems(view), 0);
    EXPECT_LT(fed.transform().position().y, dropped.y - 0.5f) << "it fell onto the pile";
}

TEST_F(PileSleepTest, ItemsDroppedIntoAnEmptyBinFallToItsFloorAndSleep) {
    FactoryView& view = SettledPile(20);
    EXPECT_EQ(AwakeItems(view), 0);
    for (const EndProductView* item : view.endProductViewsList) {
        // Dropped between 2.3 and 5.4 below the factory; the bin's floor is 5.6 below it.
        EXPECT_LT(item->transform().position().y, -4.6f) << "an item left hanging above the floor";
    }
}

TEST_F(PileSleepTest, CollectingClearsASleepingPileOneItemAFrame) {
    FactoryView& view = SettledPile(200);
    ASSERT_EQ(AwakeItems(view), 0);
    view.CoinCollect();
    Step(kDt);
    EXPECT_TRUE(view.collecting());
    Play(200 * kDt, kDt);
    EXPECT_FALSE(view.collecting());
    EXPECT_TRUE(view.endProductViewsList.empty());
    EXPECT_EQ(view.productCount, 0);
    // The emptied bin takes a new pile that falls and settles as the first did.
    view.ShowEndEmoji(50);
    EXPECT_GT(AwakeItems(view), 0);
    EXPECT_LT(SecondsUntilAsleep(view, 8.0f), 8.0f);
}

TEST_F(PileSleepTest, AProductKnockedPastTheRecycleZoneIntoTheBinJoinsThePileAndStopsRolling) {
    FactoryView& view = SettledPile(200);
    view.productCount = 10;
    view.curBoxEggTime = 0.0f;
    // Just beside the zone and below it, on top of the pile: it can never reach the zone from there.
    FinishedProductView* stray = view.GetFinishedProduct(ProductType::Emoji, 1, {4.2f, -4.1f, 0.0f}, 0.0f);
    ASSERT_NE(stray, nullptr);
    Step(kDt);
    EXPECT_TRUE(view.finishList.empty());
    EXPECT_FALSE(stray->gameObject().activeSelf());
    EXPECT_EQ(view.productCount, 11);
}

TEST_F(PileSleepTest, ProductsStillOnTheChuteAboveTheZoneKeepRolling) {
    BuildFloors(1, 1, 1);
    StartPlay();
    FactoryView& view = CurView();
    view.GetFinishedProduct(ProductType::Emoji, 1, {3.95f, 1.0f, 0.0f}, 0.0f);
    Play(0.2, kDt);
    EXPECT_EQ(view.finishList.size(), 1u);
}

}  // namespace
}  // namespace scene_test
