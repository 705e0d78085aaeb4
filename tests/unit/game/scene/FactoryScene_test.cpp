// The factory scene driven by the real economy: building the first floor, production on screen, the pile,
// slides between factories and the portal at the end of a world.
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/motion/PathComponent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/ParticleMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/SaveKeys.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/scene/CreaterView.h"
#include "game/scene/EndProductView.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FinishedProductView.h"
#include "game/scene/ProductView.h"
#include "unit/game/scene/SceneTestBed.h"

namespace scene_test {
namespace {

// Counts the slots that hold a product now. A slot stays in productDic after its product has left
// the belt, with a null `go`, so the size of the map would count too many.
int ProductsOnBelt(const FloorView& floor) {
    int n = 0;
    for (const auto& [index, product] : floor.productDic)
        n += product->go ? 1 : 0;
    return n;
}

TEST_F(SceneTest, UnlockingTheFreeFirstFloorBuildsItThenItsWorkerProducesAndThePileGrows) {
    StartPlay();
    FactoryView& view = CurView();
    ASSERT_NE(view.factoryUI, nullptr);
    // With nothing built there is no floor view, and the panel offers the first floor.
    EXPECT_EQ(view.factoryUI->State(), "Lock");
    EXPECT_TRUE(view.floorViews.empty());

    view.factoryUI->OnUnlockClick();
    ASSERT_EQ(Floor(1).Lv(), 1);
    FloorView* floor = view.FindFloorView(1);
    ASSERT_NE(floor, nullptr);
    // Just built: the construction plays and the worker waits until it ends.
    EXPECT_TRUE(floor->animFloor->enabled());
    EXPECT_FALSE(floor->createPoint->gameObject().activeSelf());
    EXPECT_EQ(SoundsNamed("up"), 1);
    Play(2.0);
    EXPECT_FALSE(floor->animFloor->enabled());
    EXPECT_TRUE(floor->creater->activeInHierarchy());

    // Products come and go between frames, so the highest counts over 600 frames are kept; a look
    // at the end could fall in a gap.
    int mostOnBelt = 0;
    size_t mostFinished = 0;
    for (int i = 0; i < 600; ++i) {
        Step();
        mostOnBelt = std::max(mostOnBelt, ProductsOnBelt(*floor));
        mostFinished = std::max(mostFinished, view.finishList.size());
    }
    EXPECT_GE(mostOnBelt, 1);
    EXPECT_GE(mostFinished, 1u);
    EXPECT_GT(Factory(1).Coin(), 0.0);
    EXPECT_GE(view.productCount, 3);
    // No collection is running, so the counter and the list of pile items must agree.
    EXPECT_EQ(view.endProductViewsList.size(), static_cast<size_t>(view.productCount));
    EXPECT_EQ(view.factoryUI->State(), "Lock");
    // The offer has moved on to the next floor, and it points at the model's own record of it.
    EXPECT_EQ(view.factoryUI->lockFloor, &Floor(2));
}

TEST_F(SceneTest, ABeltProductFollowsThePathAndRollsOneTurnOverItsTrip) {
    BuildFloors(1, 1, 1);
    StartPlay();
    FloorView& floor = *CurView().FindFloorView(1);
    ProductView& product = *floor.GetProductView(0);
    product.SetProgress(0.5f);
    ASSERT_NE(product.go, nullptr);
    EXPECT_NEAR(glm::distance(product.go->transform().position(), floor.GetPathPos(0.5f)), 0.0f, 1e-4f);
    const engine::BezierPath& path = floor.path->path();
    // The lookup the other way, from position back to distance, must also find the middle of the
    // path. It gets a wider tolerance than the direct comparison.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(product.go->transform().position()),
                floor.totalDistance * 0.5f, 0.06f);
    // Beyond the end counts as the end: the slot empties and a finished product starts at the end point.
    product.SetProgress(1.2f);
    // The ProductView itself outlives the trip and can still be read; only its object is given up.
    EXPECT_EQ(product.go, nullptr);
    ASSERT_EQ(CurView().finishList.size(), 1u);
    EXPECT_NEAR(glm::distance(CurView().finishList[0]->transform().position(), floor.GetPathPos(1.0f)), 0.0f,
                1e-3f);
}

TEST_F(SceneTest, FinishedProductsRampUpToTheFactorySpeedAlongThePath) {
    BuildFloors(1, 1, 1);
    StartPlay();
    FactoryView& view = CurView();
    FinishedProductView* product = view.GetFinishedProduct(ProductType::Emoji, 1, {3.95f, 20.0f, 0.0f}, 0.0f);
    ASSERT_NE(product, nullptr);
    EXPECT_FLOAT_EQ(product->speed, 5.0f);
    // The product starts at 5 and works up to this target, so a change of the factory's speed
    // shows in the target first.
    EXPECT_FLOAT_EQ(product->targetSpeed, 5.0f + Factory(1).GetSpeedUpValue());
    Play(0.5);
    const glm::vec3 velocity = product->m_rig->velocity();
    EXPECT_LT(velocity.y, -4.0f);  // down the chute
    // Compared with the product's present speed, which has been rising for half a second, and not
    // with the 5 it began with.
    EXPECT_NEAR(glm::length(velocity), product->speed, 0.6f);
}

TEST_F(SceneTest, ThePileStandsForTheSecondsOfIncomeWaitingUpToTwoHundred) {
    struct Case {
        double incomeSeconds;
        int items;
    };
    BuildFloors(1, 1, 1);
    StartPlay();
    // With no income the coins set below would be zero in each case, and the larger piles could
    // not appear.
    ASSERT_GT(Factory(1).secondIncome, 0.0);
    // 12.4 seconds of income show 12 items, and 1000 seconds stop at the cap of 200.
    for (const Case c : {Case{0.0, 0}, Case{12.4, 12}, Case{1000.0, 200}}) {
        SCOPED_TRACE(c.incomeSeconds);
        FactoryView& view = CurView();
        // The list and the counter are emptied together so that no case inherits items from the
        // one before.
        view.ClearEndEmoji();
        view.productCount = 0;
        Factory(1).SetCoin(Factory(1).secondIncome * c.incomeSeconds);
        view.RefreshCoin(true);
        EXPECT_EQ(view.productCount, c.items);
        EXPECT_EQ(view.endProductViewsList.size(), static_cast<size_t>(c.items));
    }
}

TEST_F(SceneTest, APileOfZeroIncomeStaysEmpty) {
    // Level 0 leaves the factory without income. Dividing 500 coins by zero would be infinite and
    // fill the pile to its cap, so this case has to be caught before the division.
    BuildFloors(1, 1, 0);
    StartPlay();
    Factory(1).SetCoin(500.0);
    CurView().RefreshCoin(true);
    EXPECT_EQ(CurView().productCount, 0);
}

TEST_F(SceneTest, CollectingClearsThePileOneItemAFrameWithAPuffEach) {
    BuildFloors(1, 2, 3);
    StartPlay();
    FactoryView& view = CurView();
    view.ShowEndEmoji(10);
    ASSERT_EQ(view.endProductViewsList.size(), 10u);
    Send::SendMsg(SendType::FactoryCoinCollect);
    // The first item goes at once, then one a frame.
    int active = 0;
    for (EndProductView* item : view.endProductViewsList)
        active += item->gameObject().activeSelf() ? 1 : 0;
    // The message is handled within SendMsg, so one of the ten items is already gone before a
    // frame has run.
    EXPECT_EQ(active, 9);
    for (int frame = 1; frame <= 10; ++frame) {
        Step();
        int now = 0;
        for (EndProductView* item : view.endProductViewsList)
            now += item->gameObject().activeSelf() ? 1 : 0;
        // The list is cleared as a whole once the last item has gone, and from then on there is
        // nothing to compare. Nine active items become eight after the first frame, and so on down
        // to zero.
        if (!view.endProductViewsList.empty()) {
            EXPECT_EQ(now, active - 1) << "frame " << frame;
        }
        active = now;
    }
    Step();
    EXPECT_TRUE(view.endProductViewsList.empty());
    EXPECT_EQ(view.productCount, 0);
    int puffs = 0;
    engine::GameObject& pool = ObjectPool::Instance().PoolTrans()->gameObject();
    for (size_t i = 0; i < pool.childCount(); ++i) {
        const engine::GameObject* child = pool.GetChild(i);
        // The pool also holds puffs that have finished, so only active ones count. The total of
        // ten relies on the first puff still playing when the last one appears.
        puffs += child->name() == "Particle/smoke(Clone)" && child->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(puffs, 10);
}

TEST_F(SceneTest, TwoFinishedProductsInTheRecycleZoneWithinTheIntervalAddOnePileItem) {
    BuildFloors(1, 1, 1);
    StartPlay();
    FactoryView& view = CurView();
    // The checks are relative to this count, so they don't depend on the pile starting empty.
    const int before = view.productCount;
    FinishedProductView* a = view.GetFinishedProduct(ProductType::Emoji, 1, {2.9f, -3.0f, 0.3f}, 0.0f);
    FinishedProductView* b = view.GetFinishedProduct(ProductType::Emoji, 1, {2.9f, -3.0f, 0.3f}, 0.0f);
    view.EggRecycleAction(a->gameObject());
    // No time passes between the two calls, so this one falls within the interval. The product is
    // still taken off the finish list; it just adds nothing to the pile.
    view.EggRecycleAction(b->gameObject());
    EXPECT_EQ(view.productCount, before + 1);
    EXPECT_TRUE(view.finishList.empty());
    // The interval is 0.15 s. The 0.2 s played next outlast it, so the third product counts again.
    EXPECT_FLOAT_EQ(view.curBoxEggTime, 30.0f / 200.0f);
    Play(0.2);
    FinishedProductView* c = view.GetFinishedProduct(ProductType::Emoji, 1, {2.9f, -3.0f, 0.3f}, 0.0f);
    view.EggRecycleAction(c->gameObject());
    EXPECT_EQ(view.productCount, before + 2);
}

TEST_F(SceneTest, AFinishedProductFallingIntoTheRecycleZoneJoinsThePile) {
    BuildFloors(1, 1, 1);
    StartPlay();
    FactoryView& view = CurView();
    const int before = view.productCount;
    // Starts one unit up in the line of the chute, so it reaches the zone by falling, with no
    // direct call to EggRecycleAction.
    view.GetFinishedProduct(ProductType::Emoji, 2, {3.95f, 1.0f, 0.0f}, 0.0f);
    Play(3.0);
    EXPECT_TRUE(view.finishList.empty());
    EXPECT_EQ(view.productCount, before + 1);
}

TEST_F(SceneTest, AFinishedProductThatNeverReachesTheRecycleZoneGoesBackToThePool) {
    BuildFloors(1, 1, 1);
    StartPlay();
    // Switches off the rest of the scene's model so that no other product joins the finish list.
    scene->Find("Model")->SetActive(false);
    FactoryView& view = CurView();
    // Far beside the tower: it rolls along the path's direction but never into the zone.
    FinishedProductView* stray = view.GetFinishedProduct(ProductType::Emoji, 1, {-30.0f, 10.0f, 0.0f}, 0.0f);
    Play(5.0);
    // After 5 s the stray must still be rolling, and after 21 s it must be gone. A lifetime
    // outside that range fails one of the two checks.
    ASSERT_EQ(view.finishList.size(), 1u);
    Play(16.0);
    EXPECT_TRUE(view.finishList.empty());
    // The object went back to the pool and was not destroyed, so the pointer can still be read. It
    // never reached the zone and adds nothing to the pile.
    EXPECT_FALSE(stray->gameObject().activeSelf());
    EXPECT_EQ(view.productCount, 0);
}

TEST_F(SceneTest, TenBuiltFloorsStandFourUnitsApartFromHeightTwoPointTwo) {
    BuildFloors(1, 10, 2);
    StartPlay();
    FactoryView& view = CurView();
    ASSERT_EQ(view.floorViews.size(), 10u);
    EXPECT_FLOAT_EQ(view.FindFloorView(1)->transform().localPosition().y, 2.2f);
    // Nine steps of 4 above the first floor: 2.2 + 36 = 38.2.
    EXPECT_FLOAT_EQ(view.FindFloorView(10)->transform().localPosition().y, 38.2f);
    EXPECT_EQ(view.FindFloorView(10)->floorID, 10);
    EXPECT_EQ(view.factoryUI->State(), "");
    // The camera's range grows by 3.7 a floor, not by the 4 units between the views, so ten floors
    // add 37.
    EXPECT_FLOAT_EQ(Cam().highest, Cam().defaultPos.y + 37.0f);
}

TEST_F(SceneTest, FloorsAfterTheFirstLockedOneAreNotShown) {
    BuildFloors(1, 2, 1);
    // Floor 4 has a level in the save, but floor 3 has none. The views stop at the first locked
    // floor, so floor 4 stays hidden despite its level.
    store.SetInt(FloorInfo::LevelKey(1, 4), 3);
    StartPlay();
    EXPECT_EQ(CurView().floorViews.size(), 2u);
    EXPECT_EQ(CurView().FindFloorView(4), nullptr);
}

TEST_F(SceneTest, NextSlidesOneFactoryAtATimeAndEndsWithCheckUnlock) {
    BuildFloors(1, 1, 1);
    StartPlay();
    MsgRecorder seen;
    seen.Listen<SendType::CheckUnlock, SendType::FactoryChange>();
    Ctrl().NextFactor(true);
    Ctrl().NextFactor(true);  // ignored while the first slide runs
    EXPECT_TRUE(Ctrl().inChange);
    // The model moves to the new factory as soon as the slide begins. Had the second call been
    // accepted, this would be 3.
    EXPECT_EQ(Factories().CurFactoryID(), 2);
    // Partway through the slide both views are on the move: the old one leaves towards positive x
    // while the new one comes in from the negative side.
    Play(0.15);
    FactoryView& from = View(1);
    FactoryView& to = View(2);
    EXPECT_GT(from.transform().position().x, 0.0f);
    EXPECT_LT(to.transform().position().x, 0.0f);
    Play(0.3);
    EXPECT_FALSE(Ctrl().inChange);
    // Sent once, when the slide is over, so listeners do not act on a factory that is still
    // moving.
    EXPECT_EQ(seen.Count(SendType::CheckUnlock), 1);
    EXPECT_FALSE(from.gameObject().activeSelf());
    EXPECT_TRUE(to.gameObject().activeSelf());
    EXPECT_NEAR(to.transform().position().x, 0.0f, 1e-4f);
    EXPECT_EQ(Factories().CurFactoryID(), 2);
    // The camera snapped back with the factory change.
    EXPECT_EQ(Cam().targetPos, Cam().defaultPos);

    Ctrl().NextFactor(false);
    Play(0.5);
    EXPECT_EQ(Factories().CurFactoryID(), 1);
    EXPECT_TRUE(View(1).gameObject().activeSelf());
    EXPECT_FALSE(View(2).gameObject().activeSelf());
    // Coming back must also switch the floor's display on again, not just the factory's object.
    EXPECT_EQ(View(1).FindFloorView(1)->isShow, true);
}

TEST_F(SceneTest, TheLastFactoryOfTheWorldShowsItsPortalAndPreviousReturnsToIt) {
    // Must be stored before StartPlay, which reads the current factory from the save. Factory 5 is
    // the last of the first world.
    store.SetInt(SaveKeys::CurFactoryID.pattern, 5);
    StartPlay();
    ASSERT_EQ(Factories().CurFactoryID(), 5);
    Ctrl().NextFactor(true);  // no sixth factory in this world
    EXPECT_FALSE(Ctrl().inChange);
    EXPECT_EQ(Factories().CurFactoryID(), 5);

    MsgRecorder seen;
    seen.Listen<SendType::FactoryChange>();
    Ctrl().ShowPortal();
    EXPECT_TRUE(FactoryCtrl::inPortal);
    ASSERT_NE(Ctrl().ActivePortal(), nullptr);
    // The portal's prefab is picked by world, here 101.
    EXPECT_EQ(Ctrl().ActivePortal()->name(), "Portal/Portal_101(Clone)");
    EXPECT_FALSE(Cam().m_camera->enabled());
    EXPECT_EQ(opened, std::vector<std::string>{"NewWorldWindow"});
    // The portal brings its own camera, so the gate is what the screen shows.
    EXPECT_EQ(engine::Camera::main()->gameObject().name(), "PortalCamera");

    // In the portal view, going back only closes the portal. The current factory stays 5 and does
    // not become 4.
    Ctrl().NextFactor(false);
    EXPECT_FALSE(FactoryCtrl::inPortal);
    EXPECT_EQ(Ctrl().ActivePortal(), nullptr);
    EXPECT_TRUE(Cam().m_camera->enabled());
    EXPECT_EQ(Factories().CurFactoryID(), 5);
    // One message for entering the portal and one for leaving it, though the factory itself never
    // changed.
    EXPECT_EQ(seen.Count(SendType::FactoryChange), 2);
    EXPECT_EQ(closed, std::vector<std::string>{"NewWorldWindow"});
}

TEST_F(SceneTest, WorldChangeShowsTheNewCurrentFactoryAtRestAndHidesTheOldOnes) {
    StartPlay();
    Ctrl().ShowPortal();
    // Listening begins after the portal has opened, so both messages counted below come from the
    // world change.
    MsgRecorder seen;
    seen.Listen<SendType::FactoryChange>();
    Factories().NextWorld();
    // The portal view has ended: the main screen's arrows and the camera hear of the new factory.
    EXPECT_FALSE(FactoryCtrl::inPortal);
    EXPECT_EQ(seen.Count(SendType::FactoryChange), 2);
    EXPECT_EQ(Ctrl().ActivePortal(), nullptr);
    EXPECT_TRUE(Cam().m_camera->enabled());
    const int cur = Factories().CurFactoryID();
    // Factory 6 is the first of the second world. The views below are looked up by this number, so
    // a wrong one ends the test here.
    ASSERT_EQ(cur, 6);
    EXPECT_FALSE(View(1).gameObject().activeSelf());
    EXPECT_TRUE(View(cur).gameObject().activeSelf());
    // The new factory is placed at the origin at once; no slide is played between worlds.
    EXPECT_EQ(View(cur).transform().position(), glm::vec3(0.0f));
}

TEST_F(SceneTest, PlayFloorAnimOfAnotherFactoryLeavesTheWorkersAlone) {
    BuildFloors(1, 1, 1);
    StartPlay();
    CreaterView& worker = *CurView().FindFloorView(1)->createrView;
    // The first number names the factory. The worker shown belongs to factory 1, so it must ignore
    // a message for factory 2.
    Send::SendMsg(SendType::PlayFloorAnim, int32_t{2}, int32_t{1});
    Step();
    EXPECT_NE(worker.AnimState(), "Create");
    Send::SendMsg(SendType::PlayFloorAnim, int32_t{1}, int32_t{1});
    Step();
    EXPECT_EQ(worker.AnimState(), "Create");
}

TEST_F(SceneTest, AProgressOfZeroPutsTheEmblemDownEvenWhileProductsAreHidden) {
    BuildFloors(1, 1, 1);
    StartPlay();
    FloorView& floor = *CurView().FindFloorView(1);
    floor.HideAll();
    floor.createrView->Produce();
    ASSERT_TRUE(floor.createrView->goEmoji->activeSelf());
    // Progress zero marks the start of a product, when the worker lets go of the emblem. That step
    // must run even though the hidden floor makes no belt product.
    floor.ProductProgress(0, 0.0f);
    EXPECT_FALSE(floor.createrView->goEmoji->activeSelf());
    // The slot may be missing or empty. The check for an empty map comes first, so slot 0 is only
    // read when there is one.
    EXPECT_TRUE(floor.productDic.empty() || floor.productDic[0]->go == nullptr);
}

TEST_F(SceneTest, TheWorkerEmblemPopsBackAfterAQuarterSecondScaledByTheAnimationSpeed) {
    BuildFloors(1, 1, 1);
    StartPlay();
    CreaterView& worker = *CurView().FindFloorView(1)->createrView;
    // At double speed the quarter second shrinks to 0.125 s, so the emblem is still hidden after
    // 0.1 s and back after 0.15 s.
    worker.animHuman->SetSpeed(2.0f);
    worker.HideEmoji();
    Play(0.1);
    EXPECT_FALSE(worker.goEmoji->activeSelf());
    Play(0.05);
    EXPECT_TRUE(worker.goEmoji->activeSelf());
    Play(0.2);
    // The emblem grows as it pops back, and 0.2 s later it must have its full size again.
    EXPECT_NEAR(worker.goEmoji->transform().localScale().x, worker.scale.x, 1e-4f);
}

TEST_F(SceneTest, TheWorkerAnimatesAtTheProductionSpeedOfItsLevelAndWorksFastFromFifteen) {
    BuildFloors(1, 1, 1);
    StartPlay();
    CreaterView& worker = *CurView().FindFloorView(1)->createrView;
    struct Case {
        int level;
        bool fast;
    };
    // Levels 14 and 15 lie on either side of the switch to fast work. Level 99 has no row in the
    // speed table and tests the fallback.
    for (const Case c : {Case{1, false}, Case{14, false}, Case{15, true}, Case{99, false}}) {
        SCOPED_TRACE(c.level);
        worker.ChangeAnimSpeed(c.level, false);
        const RefProduceSpeed* row = RefProduceSpeed::cacheMap.Find(c.level);
        // A level without a row plays at normal speed, 1.0.
        EXPECT_FLOAT_EQ(worker.AnimSpeed(), row ? row->Speed / worker.baseSpeed : 1.0f);
        // The floor itself cannot take level 99, so it is given level 1 for that case; this is why
        // the case expects no fast work.
        Floor(1).SetLv(c.level > 25 ? 1 : c.level);
        // The fast pose follows the floor's own level and is set by Refresh, apart from the speed
        // set above.
        CurView().FindFloorView(1)->Refresh(true);
        EXPECT_EQ(worker.animHuman->GetBool("SpeedUp"), c.fast);
    }
}

}  // namespace
}  // namespace scene_test

namespace scene_test {
namespace {

TEST_F(SceneTest, AFullPileComesToRestInsideTheBin) {
    BuildFloors(1, 1, 1);
    StartPlay();
    FactoryView& view = CurView();
    // 200 is the largest pile the scene shows, so the bin is tried at its fullest.
    view.ShowEndEmoji(200);
    scene->Find("Model")->SetActive(false);  // the pile alone: nothing rolls in meanwhile
    Play(3.0);
    int moving = 0;
    for (EndProductView* item : view.endProductViewsList) {
        const glm::vec3 p = item->transform().position();
        // Together these limits enclose the bin on its floor and four sides. An item pushed
        // through a wall by the weight of the others would break one of them.
        EXPECT_GT(p.y, -5.7f);  // on the bin's floor, not through it
        EXPECT_GT(p.x, -1.2f);
        EXPECT_LT(p.x, 5.2f);
        EXPECT_GT(p.z, -1.9f);
        EXPECT_LT(p.z, 4.5f);
        // Stacked bodies keep jostling a little, so an item counts as moving only above 0.8 units
        // a second, and three of the 200 may still do so.
        moving += glm::length(item->m_rig->velocity()) > 0.8f ? 1 : 0;
    }
    EXPECT_LE(moving, 3) << "the pile has settled";
}

}  // namespace
}  // namespace scene_test
