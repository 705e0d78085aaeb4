// The floating earned amounts and the flying currency icons.
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/scene/FxCoinProxy.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/GainCoinCtrl.h"
#include "unit/game/scene/SceneTestBed.h"

namespace scene_test {
namespace {

// Plays the earned-amount label and the icon spray on the test bed's fake clock and checks how
// each starts and how it ends. The label is read from its floor's fxEarnPool, where canUse marks
// it free again; the icons are found in the scene and followed through the same pointers until
// they are switched off. Both tests need StartPlay before they call an effect.
TEST_F(SceneTest, AnEarnedAmountFloatsForTwoSecondsWithTheBoostOnItsSecondLine) {
    BuildFloors(1, 1, 1);
    StartPlay();
    FloorView& floor = *CurView().FindFloorView(1);
    struct Case {
        float boost;
        const char* text;
    };
    for (const Case c : {Case{1.0f, "+20"}, Case{2.5f, "+1K\nx2.5"}}) {
        SCOPED_TRACE(c.text);
        BoostMgr::Instance().totalMul = c.boost;
        floor.ShowEarn(c.boost > 1.0f ? 1234.0 : 20.0);
        FxEarnProxy* label = floor.fxEarnPool.back();
        EXPECT_EQ(label->txtEarn->text, c.text);
        EXPECT_TRUE(label->gameObject().activeSelf());
        EXPECT_FALSE(label->canUse);
        Play(2.1);
        EXPECT_TRUE(label->canUse);
        EXPECT_FALSE(label->gameObject().activeSelf());
    }
    // A free label is used again rather than a new one taken.
    EXPECT_EQ(floor.fxEarnPool.size(), 1u);
    // The first call takes the free label and makes it busy; the second, with no frame in between,
    // finds none free and adds one.
    floor.ShowEarn(1.0);
    floor.ShowEarn(1.0);
    EXPECT_EQ(floor.fxEarnPool.size(), 2u);
}

TEST_F(SceneTest, AnIconSprayBurstsOntoACircleAndThenConvergesOnItsTarget) {
    StartPlay();
    const glm::vec3 start{0.0f, 0.0f, 0.0f};
    const glm::vec3 target{3.0f, 4.0f, 0.0f};
    GainCoinCtrl::Instance().ShowFlyEffect(100.0, start, target, 0, "coin");
    // A count of 0 must not even create the pool's entry for the icon.
    EXPECT_TRUE(ObjectPool::Instance().poolDic.find("Particle/FxFly(Clone)") ==
                ObjectPool::Instance().poolDic.end());
    GainCoinCtrl::Instance().ShowFlyEffect(100.0, start, target, 10, "coin");
    std::vector<FxCoinProxy*> icons;
    scene->FindObjectsOfType(icons);
    ASSERT_EQ(icons.size(), 10u);
    for (FxCoinProxy* icon : icons) {
        EXPECT_DOUBLE_EQ(icon->gain, 10.0);
        EXPECT_NEAR(glm::distance(icon->flyPos, start), 0.75f, 1e-4f);
    }
    Play(0.4);
    for (FxCoinProxy* icon : icons)
        EXPECT_NEAR(glm::distance(icon->transform().position(), start), 0.75f, 0.05f);
    // Makes 1.9 s of flight in all. The icons are switched off rather than destroyed, so the
    // pointers can still be read.
    Play(1.5);
    for (FxCoinProxy* icon : icons)
        EXPECT_FALSE(icon->gameObject().activeSelf()) << "back in the pool at the target";
}

}  // namespace
}  // namespace scene_test
