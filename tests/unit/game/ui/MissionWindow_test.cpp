/*
 * Plays the mission window against the real mission and currency managers: what a card shows, when
 * its reward can be claimed and how the claimed card slides out and returns with the next mission.
 * Tests put a known mission into a slot of the manager's current list, open the window and read
 * the card with the same index. Claims are judged by the change in the diamond balance. The
 * window's inAnim flag matters throughout, since claims and closing are refused while it is set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/foundation/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/CurrencyType.h"
#include "game/model/MissionInfo.h"
#include "game/model/MissionMgr.h"
#include "game/ui/input/BackKeyCtrl.h"
#include "game/ui/windows/MissionWindow.h"
#include "unit/game/ui/ProgressWindowTestBed.h"

namespace ui_test {
namespace {

class MissionWindowTest : public ProgressWindowTest {
protected:
    MissionWindowTest() { StartModel(); }

    // Returns the manager's own mission, not a copy, so changes reach the window. An index outside
    // the list throws.
    static MissionInfo& Slot(int index) { return *MissionMgr::Instance().curMissionList.at(index); }
    // A generated mission in the slot, `current` of `target` done.
    static void Give(int index, MissionType type, double target, int reward, double current) {
        // Progress is set last, so nothing SetData does can disturb the wanted value.
        Slot(index).SetData(type, target, reward);
        Slot(index).SetCurValue(current);
    }
    // Hidden cards stay in viewList, so its size tells how many cards exist and this list how many
    // are visible, in the same order. The pointers belong to the window.
    static std::vector<MissionView*> ShownCards(MissionWindow& window) {
        std::vector<MissionView*> shown;
        for (const auto& view : window.viewList) {
            if (view->go->activeSelf()) shown.push_back(view.get());
        }
        return shown;
    }
    // The slide moves the card's background: 0 is its resting place, 750 is out and -750 is where
    // it comes back in.
    static float BgX(const MissionView& card) { return card.bg->localPosition().x; }
};

struct CardCase {
    MissionType type;
    double target;
    double current;
    const char* desc;
    float fill;
    bool covered;
};

// The bar is current over target, capped at 1: 500 of 2000 gives 0.25, and 9 of 6 would be 1.5 but
// shows 1. A target of 0 gives an empty bar and stays covered, though 3 is more than 0.
TEST_F(MissionWindowTest, EachCardShowsItsMissionsTextRewardProgressAndCoverUntilComplete) {
    const CardCase cases[] = {
        {MissionType::Earn, 2000, 500, "Earn 2K cash", 0.25f, true},
        {MissionType::Spend, 1500, 1500, "Spend 1.5K cash", 1.0f, false},
        {MissionType::PlayTime, 6, 9, "Play for 6m", 1.0f, false},  // the bar stops full
        {MissionType::PlayTime, 0, 3, "Play for 0m", 0.0f, true},   // no target: never claimable
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.desc);
        // Each round needs a fresh mission, because a successful claim refills the slot.
        Give(1, c.type, c.target, 7, c.current);
        MissionWindow& window = Open<MissionWindow>();
        MissionView& card = *window.viewList.at(1);
        EXPECT_EQ(TextOf(card.txtDesc), c.desc);
        EXPECT_EQ(TextOf(card.txtReward), "7");
        EXPECT_FLOAT_EQ(card.imgFill->fillAmount(), c.fill);
        EXPECT_EQ(card.imgBtnLock->activeSelf(), c.covered);
        Play(0.25f);
        EXPECT_EQ(card.btnComplete->transform().localScale().x > 1.0f, !c.covered)
            << "a ready claim breathes";
        // A tap on the covered button claims nothing.
        const double before = CurrencyMgr::Instance().Diamond();
        TapControl(card.btnComplete);
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), before + (c.covered ? 0 : 7));
        // Closed through the manager, since OnCloseClick is ignored while a claimed card slides.
        // The 1.1 s covers both halves of the slide, 0.5 s out and 0.5 s in, before the next round
        // reuses the card.
        Mgr().CloseWindow<MissionWindow>();
        Play(1.1f);
    }
}

TEST_F(MissionWindowTest, ATableMissionNamingAFactoryFillsTheFactoryAndTheTargetIntoItsText) {
    // A fresh board: the first table row ("Reach floor {1} in factory {0}", factory 1, floor 3) in slot 0.
    MissionWindow& window = Open<MissionWindow>();
    ASSERT_NE(Slot(0).missionData, nullptr);
    EXPECT_EQ(TextOf(window.viewList.at(0)->txtDesc), "Reach floor 3 in factory 1");
}

TEST_F(MissionWindowTest, OneCardPerSlotAndAnEmptySlotShowsNoCard) {
    Slot(2).SetMissionType(MissionType::Null);
    MissionWindow& window = Open<MissionWindow>();
    ASSERT_EQ(window.viewList.size(), 3u);
    EXPECT_FALSE(window.viewPrefab->activeSelf()) << "the template stays hidden";
    const std::vector<MissionView*> shown = ShownCards(window);
    ASSERT_EQ(shown.size(), 2u);
    // Compares addresses: the card must point at the manager's mission itself.
    EXPECT_EQ(shown[0]->missionInfo, &Slot(0));
    EXPECT_EQ(shown[1]->missionInfo, &Slot(1));
    // The next opening reuses the cards.
    Mgr().CloseWindow<MissionWindow>();
    Play(0.5f);
    Slot(2).SetMissionType(MissionType::PlayTime);
    Open<MissionWindow>();
    // Still three, so reopening did not add a second set of cards.
    EXPECT_EQ(window.viewList.size(), 3u);
    EXPECT_EQ(ShownCards(window).size(), 3u);
}

TEST_F(MissionWindowTest, ProgressWhileOpenRefreshesTheCards) {
    Give(2, MissionType::PlayTime, 5, 3, 4);
    MissionWindow& window = Open<MissionWindow>();
    MissionView& card = *window.viewList.at(2);
    EXPECT_TRUE(card.imgBtnLock->activeSelf());
    // The message adds 1 to the 4 already played, so 5 of 5 fills the bar and lifts the cover
    // without reopening the window.
    Send::SendMsg(SendType::MissionValueAdd, MissionType::PlayTime, 1.0, int32_t{0});
    EXPECT_FLOAT_EQ(card.imgFill->fillAmount(), 1.0f);
    EXPECT_FALSE(card.imgBtnLock->activeSelf());
}

TEST_F(MissionWindowTest, AClaimPaysOnceSlidesTheCardOutAndBringsTheNextMissionInFromTheLeft) {
    Give(1, MissionType::PlayTime, 5, 4, 5);
    const double before = CurrencyMgr::Instance().Diamond();
    MissionWindow& window = Open<MissionWindow>();
    MissionView& card = *window.viewList.at(1);
    MsgRecorder fly;
    // Must listen before the tap, or the message would be missed.
    fly.Listen<SendType::ShowFlyCoin>();

    TapControl(card.btnComplete);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), before + 4);
    ASSERT_EQ(fly.Count(SendType::ShowFlyCoin), 1);
    EXPECT_EQ(fly.Last(SendType::ShowFlyCoin)->args.Get<CurrencyType>(0), CurrencyType::Diamond);
    EXPECT_EQ(fly.Last(SendType::ShowFlyCoin)->args.Get<int32_t>(2), 4);
    EXPECT_TRUE(window.inAnim);
    // Kept as a copy, because the card's label is rewritten when the next mission comes in.
    const std::string claimedText = TextOf(card.txtDesc);

    // Mid-slide: the card is on its way out and keeps the claimed text; a tap on the refilled (and here
    // already complete) slot, the close button and the back key are all ignored.
    Play(0.2f);
    EXPECT_GT(BgX(card), 100.0f);
    EXPECT_LT(BgX(card), 750.0f);
    EXPECT_EQ(TextOf(card.txtDesc), claimedText);
    Give(1, MissionType::PlayTime, 5, 6, 5);
    // Calls the handler directly, so the refusal has to come from the handler and not from the
    // button. The slot holds a complete mission worth 6, which leaves the running slide as the
    // reason.
    card.OnCompleteClick();
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), before + 4) << "a second tap during the slide";
    window.OnCloseClick();
    // The key reports true here: the press is used up although the window does not close.
    EXPECT_TRUE(BackKeyCtrl::OnBack());
    EXPECT_TRUE(window.hasOpen) << "the window stays while its card slides";

    // Out by 750 after 0.5 s, then back in from -750 with the slot's new mission.
    Play(0.32f);
    // 0.2 + 0.32 = 0.52 s, just past the turn at 0.5 s. The flag is already down while the card is
    // still on its way in.
    EXPECT_FALSE(window.inAnim);
    EXPECT_LT(BgX(card), -500.0f);
    EXPECT_EQ(TextOf(card.txtDesc), "Play for 5m");
    EXPECT_EQ(TextOf(card.txtReward), "6");
    // Brings the total to 1.02 s, past the end of the slide in.
    Play(0.5f);
    EXPECT_FLOAT_EQ(BgX(card), 0.0f);
    EXPECT_FALSE(card.tweener.IsActive());

    // Now the claim goes through again, and the window closes.
    TapControl(card.btnComplete);
    // 4 from the first claim and 6 from the second.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), before + 10);
    Play(1.1f);
    window.OnCloseClick();
    EXPECT_FALSE(window.hasOpen);
}

TEST_F(MissionWindowTest, AnIncompleteMissionCannotBeClaimed) {
    Give(0, MissionType::Earn, 1000, 5, 999);
    const double before = CurrencyMgr::Instance().Diamond();
    MissionWindow& window = Open<MissionWindow>();
    // 999 of 1000 is one short. The direct call skips the covered button and tests the handler's
    // own check.
    window.viewList.at(0)->OnCompleteClick();
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), before);
    EXPECT_FALSE(window.inAnim);
    EXPECT_EQ(Slot(0).MissionType(), MissionType::Earn);
}

TEST_F(MissionWindowTest, AClaimNoCardShowsDoesNotLeaveTheWindowWaiting) {
    MissionWindow& window = Open<MissionWindow>();
    // The board has slots 0 to 2, so no card answers to 7. Had the window set inAnim anyway,
    // closing would be refused for good.
    Send::SendMsg(SendType::MissionComplete, int32_t{7});
    EXPECT_FALSE(window.inAnim) << "nothing slides, so nothing would end the wait";
    window.OnCloseClick();
    EXPECT_FALSE(window.hasOpen);
}

}  // namespace
}  // namespace ui_test
