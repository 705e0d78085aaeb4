#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/actions/ActionResult.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/CurrencyType.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/input/BackKeyCtrl.h"
#include "game/ui/windows/SpinWindow.h"
#include "unit/game/ui/ProgressWindowTestBed.h"

namespace ui_test {
namespace {

// Degrees folded into [0, 360).
float Fold(float degrees) {
    const float folded = std::fmod(degrees, 360.0f);
    return folded < -1e-3f ? folded + 360.0f : folded;
}

class SpinWindowTest : public ProgressWindowTest {
protected:
    SpinWindowTest() {
        StartModel();
        FactoryMgr::Instance().secondIncome = 10.0;
    }
    static float WheelAngle(const SpinWindow& spin) { return Fold(spin.spinParent->localEulerAngles().z); }
    // The weighted draw lands on this running weight (the shipped weights sum to 100).
    void Draw(int r) { random.PushRange(1, 100, r); }
};

TEST_F(SpinWindowTest, TheEightSegmentsStandAtEighthTurnsWithTheirPrizes) {
    SpinWindow& spin = Open<SpinWindow>();
    ASSERT_EQ(spin.viewList.size(), 8u);
    struct Case {
        float angle;
        const char* icon;
        const char* count;
    };
    // The shipped wheel: coins for 60, 300, 600 and 1800 seconds of income between 5, 10, 20 and 50 diamonds.
    const Case cases[] = {
        {0, "Atlas/UI/coin_02", "600"},    {-45, "Atlas/UI/diamond_11", "5"},
        {-90, "Atlas/UI/coin_02", "3K"},   {-135, "Atlas/UI/diamond_11", "10"},
        {-180, "Atlas/UI/coin_02", "6K"},  {-225, "Atlas/UI/diamond_11", "20"},
        {-270, "Atlas/UI/coin_02", "18K"}, {-315, "Atlas/UI/diamond_11", "50"},
    };
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const SpinView& segment = *spin.viewList[i];
        EXPECT_FLOAT_EQ(segment.angle, cases[i].angle);
        EXPECT_NEAR(Fold(segment.go->transform().localEulerAngles().z), Fold(cases[i].angle), 0.01f);
        EXPECT_EQ(segment.imgIcon->sprite(), cases[i].icon);
        EXPECT_EQ(TextOf(segment.txtCount), cases[i].count);
        EXPECT_FLOAT_EQ(segment.imgSlice->fillAmount(), 0.125f);
    }
    EXPECT_EQ(analytics.DesignIds().back(), "ad_Spin_Reward_BtnDisplay");
}

TEST_F(SpinWindowTest, WithoutTheAdsRewardTheWheelDoesNotMove) {
    SpinWindow& spin = Open<SpinWindow>();
    const double gold = CurrencyMgr::Instance().Gold();
    TapControl(spin.btnSpin);  // no ad is loaded here, so none plays and nothing pays
    EXPECT_EQ(Tips(std::string(actions::RefusalTip(actions::ActionResult::AdNotReady))), 1)
        << "the tap is answered";
    Play(4.0f);
    EXPECT_FALSE(spin.spinning());
    EXPECT_NEAR(WheelAngle(spin), 0.0f, 0.01f);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold);
}

TEST_F(SpinWindowTest, ASpinTurnsThreeTimesLandsThePickUnderThePointerAndPaysItsPrize) {
    SpinWindow& spin = Open<SpinWindow>();
    const double gold = CurrencyMgr::Instance().Gold();
    MsgRecorder fly;
    fly.Listen<SendType::ShowFlyCoin>();
    Draw(50);  // the third segment: 300 seconds of income, at -90 degrees
    spin.SuccessAD();
    EXPECT_TRUE(spin.spinning());

    // While it turns: nothing paid yet, and a new spin, the close button and the back key are refused.
    Play(1.5f);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold);
    spin.OnSpinClick();
    spin.SuccessAD();
    TapControl(spin.btnClose);
    EXPECT_TRUE(BackKeyCtrl::OnBack());
    EXPECT_TRUE(spin.hasOpen);

    Play(1.6f);
    EXPECT_FALSE(spin.spinning());
    EXPECT_NEAR(WheelAngle(spin), 90.0f, 0.05f) << "the picked segment rests at the top";
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + 3000);
    ASSERT_EQ(fly.Count(SendType::ShowFlyCoin), 1);
    EXPECT_EQ(fly.Last(SendType::ShowFlyCoin)->args.Get<CurrencyType>(0), CurrencyType::Cash);
    EXPECT_EQ(fly.Last(SendType::ShowFlyCoin)->args.Get<int32_t>(2), 20);

    // The next spin starts from there; the last segment (50 diamonds at -315) lands at 315.
    const double diamonds = CurrencyMgr::Instance().Diamond();
    Draw(100);
    spin.SuccessAD();
    Play(3.1f);
    EXPECT_NEAR(WheelAngle(spin), 315.0f, 0.05f);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), diamonds + 50);
    EXPECT_EQ(fly.Last(SendType::ShowFlyCoin)->args.Get<CurrencyType>(0), CurrencyType::Diamond);
    EXPECT_EQ(fly.Last(SendType::ShowFlyCoin)->args.Get<int32_t>(2), 50);

    // Still, the window closes again.
    TapControl(spin.btnClose);
    EXPECT_FALSE(spin.hasOpen);
}

TEST_F(SpinWindowTest, TheTurnIsThreeFullTurnsPlusTheWayToThePick) {
    SpinWindow& spin = Open<SpinWindow>();
    Draw(50);
    spin.SuccessAD();
    // Measure the turn by summing the frame-to-frame steps (the angle itself wraps).
    float turned = 0.0f;
    float last = spin.spinParent->localEulerAngles().z;
    for (int i = 0; i < 160; ++i) {
        Play(0.02f);
        const float now = spin.spinParent->localEulerAngles().z;
        turned += Fold(now - last + 180.0f) - 180.0f;
        last = now;
    }
    EXPECT_NEAR(turned, 1080.0f + 90.0f, 0.5f);
}

}  // namespace
}  // namespace ui_test
