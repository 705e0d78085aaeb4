// The camera: field of view by aspect, dragging between the rest position and the top of the built floors,
// the glide to the top, the snap back on a factory switch, the freeze under windows and world taps.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/model/ProduceAcc.h"
#include "game/scene/RayButtonProxy.h"
#include "unit/game/scene/SceneTestBed.h"

namespace scene_test {
namespace {

TEST(CameraFieldOfView, NarrowsForWiderScreens) {
    struct Case {
        float aspect;
        float degrees;
    };
    for (const Case c : {Case{9.0f / 16.0f, 23.0f}, Case{3.0f / 4.0f, 18.0f}, Case{9.0f / 19.5f, 28.0f},
                         Case{0.7f, 23.0f}, Case{0.5f, 28.0f}}) {
        EXPECT_FLOAT_EQ(CameraCtrl::FieldOfViewFor(c.aspect), c.degrees) << c.aspect;
    }
}

class CameraTest : public SceneTest {
protected:
    // A drag of `pixels` up the screen over half a second.
    void Drag(float pixels) {
        const glm::vec2 from{360.0f, 500.0f};
        input.PressAt(from);
        Step();
        for (int i = 1; i <= 10; ++i) {
            input.MoveTo(from + glm::vec2(0.0f, pixels * static_cast<float>(i) / 10.0f));
            Step();
        }
        input.ReleaseAt(from + glm::vec2(0.0f, pixels));
        Step();
        Step();
    }
};

TEST_F(CameraTest, InitTakesTheRestPositionAndTheFieldOfViewOfThePortraitScreen) {
    BuildFloors(1, 4, 1);
    StartPlay();
    EXPECT_FLOAT_EQ(Cam().m_camera->fieldOfView(), 23.0f);
    EXPECT_FLOAT_EQ(Cam().defaultPos.y, 3.0f);
    EXPECT_FLOAT_EQ(Cam().highest, 3.0f + 14.8f);
    Cam().targetPos.y = Cam().defaultPos.y;
    EXPECT_FALSE(Cam().ClosestLast());
    Cam().targetPos.y = Cam().highest - 7.4f;
    EXPECT_TRUE(Cam().ClosestLast());
}

// At rest the camera shows the top of the tower, where the next floor is on offer: the ground floor's
// height for a bare factory, then just below the top; it rises with a floor built while it rests.
TEST_F(CameraTest, TheRestPositionKeepsTheOfferInViewAsTheTowerGrows) {
    struct Case {
        int floors;
        float restY;
    };
    const Case cases[] = {
        {0, 3.0f},
        {1, 3.0f + 3.7f - CameraCtrl::kOfferLead},
        {4, 3.0f + 14.8f - CameraCtrl::kOfferLead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floors);
        Cam().defaultPos.y = 3.0f;
        Cam().highest = 3.0f + 3.7f * static_cast<float>(c.floors);
        EXPECT_NEAR(Cam().RestY(), c.restY, 1e-4f);
    }
    BuildFloors(1, 2, 1);
    StartPlay();
    EXPECT_NEAR(Cam().transform().position().y, 3.0f + 7.4f - CameraCtrl::kOfferLead, 1e-4f) << "snapped";
    FactoryMgr::Instance().CurFactory()->GetFloorInfo(3)->Upgrade(true, true);
    Play(2.0);
    EXPECT_NEAR(Cam().transform().position().y, 3.0f + 11.1f - CameraCtrl::kOfferLead, 0.05f);
    // Moved by the player, it stays where it was put when the next floor comes.
    Drag(5000.0f);
    FactoryMgr::Instance().CurFactory()->GetFloorInfo(4)->Upgrade(true, true);
    Play(2.0);
    EXPECT_FLOAT_EQ(Cam().targetPos.y, Cam().defaultPos.y);
}

TEST_F(CameraTest, DraggingScrollsOppositeToTheFingerAndClampsAtBothEnds) {
    BuildFloors(1, 4, 1);
    StartPlay();
    // A finger moving down the screen (pixels up from the bottom shrink) lowers the camera from its rest
    // at the top: 64 px is 1 unit.
    const float rest = Cam().targetPos.y;
    Drag(64.0f);
    EXPECT_NEAR(Cam().targetPos.y, rest - 1.0f, 1e-3f);
    Drag(-5000.0f);
    EXPECT_FLOAT_EQ(Cam().targetPos.y, Cam().highest);
    Play(2.0);
    EXPECT_NEAR(Cam().transform().position().y, Cam().highest, 0.05f);
    Drag(5000.0f);
    EXPECT_FLOAT_EQ(Cam().targetPos.y, Cam().defaultPos.y);
}

TEST_F(CameraTest, TheNewFloorButtonGlidesToTheTopAndAFactorySwitchSnapsBack) {
    BuildFloors(1, 6, 1);
    StartPlay();
    Send::SendMsg(SendType::CameraToLastLockFloor);
    Step();
    const float first = Cam().transform().position().y;
    EXPECT_GT(first, Cam().defaultPos.y);
    EXPECT_LT(first, Cam().highest);  // smoothed, not a jump
    Play(2.0);
    EXPECT_NEAR(Cam().transform().position().y, Cam().highest, 0.05f);
    Ctrl().NextFactor(true);
    EXPECT_EQ(Cam().transform().position(), Cam().defaultPos) << "a bare factory rests at the ground";
    EXPECT_EQ(Cam().targetPos, Cam().defaultPos);
}

TEST_F(CameraTest, AThirdOpenWindowFreezesTheCamera) {
    BuildFloors(1, 4, 1);
    StartPlay();
    const float rest = Cam().targetPos.y;
    openWindows = 3;
    Drag(640.0f);
    EXPECT_FLOAT_EQ(Cam().targetPos.y, rest);
    openWindows = 2;
    Drag(640.0f);
    EXPECT_LT(Cam().targetPos.y, rest);
}

TEST_F(CameraTest, ATapOnAFloorsMachineSpeedsTheFloorUp) {
    BuildFloors(1, 1, 1);
    StartPlay();
    Step();
    engine::GameObject* tap = CurView().FindFloorView(1)->gameObject().Find("TapArea");
    ASSERT_NE(tap, nullptr);
    const glm::vec3 screen = Cam().m_camera->WorldToScreenPoint(tap->transform().position());
    input.TapAt({screen.x, screen.y});
    Step();
    Step();
    Step();
    EXPECT_EQ(Floor(1).accStep, 1);
    EXPECT_EQ(SoundsNamed("click"), 1);
    int puffs = 0;
    engine::GameObject& pool = ObjectPool::Instance().PoolTrans()->gameObject();
    for (size_t i = 0; i < pool.childCount(); ++i)
        puffs +=
            pool.GetChild(i)->name() == "Particle/smoke(Clone)" && pool.GetChild(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(puffs, 1) << "a puff from the machine";
    // A tap beside it does nothing.
    input.TapAt({screen.x + 300.0f, screen.y + 300.0f});
    Step();
    Step();
    Step();
    EXPECT_EQ(Floor(1).accStep, 1);
}

}  // namespace
}  // namespace scene_test
