/*
 * Prepares one of three offers, plays a rewarded advertisement for it and grants it afterwards.
 * OpenWindow stores the offer in curRewardType, reward and adType, sets the texts and shows the
 * one matching button. A click on that button starts the advertisement for adType, and its
 * callback SuccessAD picks the reward by curRewardType and closes the window. The three fields
 * must therefore stay unchanged from opening until the callback.
 */
#include "game/ui/windows/FlyRewardWindow.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/RewardActions.h"
#include "game/ads/AdManager.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/Analytics.h"
#include "game/foundation/Send.h"
#include "game/foundation/Util.h"
#include "game/model/CurrencyType.h"

namespace {

// Takes null, so a control missing from the template is skipped; the whole game object is
// switched, and its children with it.
void Show(engine::Component* control, bool shown) {
    if (control != nullptr) control->gameObject().SetActive(shown);
}

}  // namespace

void FlyRewardWindow::OpenWindow(FlyRewardType _type, double _reward) {
    curRewardType = _type;
    reward = _reward;
    // The coin offer shows an amount and the other two a sentence, so exactly one of these two
    // texts is meant to be visible.
    Show(txtReward, _type == FlyRewardType::Coin);
    Show(txtDesc, _type != FlyRewardType::Coin);
    switch (_type) {
        case FlyRewardType::Coin:
            Util::SetText(txtTitle, "Free Cash");
            Util::SetText(txtReward, AcNumMgr::Instance().ACNum(reward, false, 3));
            Util::SetSprite(imgIcon, "coin_34", "UI");
            adType = ADType::FlyCoin;
            break;
        case FlyRewardType::AutoCollect:
            Util::SetText(txtTitle, "Auto Collect");
            Util::SetText(txtDesc, "AUTO COLLECT IN ALL FACTORIES FOR 10 MIN!");
            Util::SetSprite(imgIcon, "Bonus_5B", "UI");
            adType = ADType::FlyAutoCollect;
            break;
        case FlyRewardType::Boost:
            Util::SetText(txtTitle, "Boost");
            Util::SetText(txtDesc, "SPEED UP YOUR PRODUCTION FOR 5 MIN!");
            Util::SetSprite(imgIcon, "energy", "UI");
            adType = ADType::FlyBoost;
            break;
    }
    Show(btnCollect, _type == FlyRewardType::Coin);
    Show(btnBoost, _type == FlyRewardType::Boost);
    Show(btnAutoCollect, _type == FlyRewardType::AutoCollect);
    // Comes last because OnOpen reports adType and OnPreOpen starts the pop; by then the offer has
    // to be complete.
    WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::InitCtrl() {
    bg = Util::GetChildControl<engine::Transform>(this, kBgPath);
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    txtTitle = Util::GetChildControl<engine::Text>(this, kTxtTitlePath);
    imgIcon = Util::GetChildControl<engine::Image>(this, kImgIconPath);
    txtDesc = Util::GetChildControl<engine::Text>(this, kTxtDescPath);
    txtReward = Util::GetChildControl<engine::Text>(this, kTxtRewardPath);
    btnCollect = Util::GetChildControl<engine::Button>(this, kBtnCollectPath);
    btnBoost = Util::GetChildControl<engine::Button>(this, kBtnBoostPath);
    btnAutoCollect = Util::GetChildControl<engine::Button>(this, kBtnAutoCollectPath);
}

void FlyRewardWindow::OnPreOpen() {
    if (bg == nullptr) return;
    // A pop still running from an earlier opening would go on changing the scale, so it is ended
    // before the scale returns to 0.
    engine::Tweens::Kill(bg->gameObject());
    bg->SetLocalScale(glm::vec3(0.0f));
    // Unscaled time lets the window grow from 0 to full size in 0.3 s even while game time is
    // slowed or stopped.
    engine::Tweens::Scale(*bg, 1.0f, kPopTime).SetUnscaledTime();
}

void FlyRewardWindow::OnOpen() {
    Analytics::Current().DesignEvent("ad_" + std::string(EnumName(adType)) + "_BtnDisplay");
}

void FlyRewardWindow::InitMsg() {
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { CloseWindow(); });
    // One handler serves all three buttons, since adType already tells which advertisement to
    // play.
    for (engine::Button* button : {btnCollect, btnBoost, btnAutoCollect}) {
        if (button != nullptr) button->onClick.Add(this, [this] { OnAdClick(); });
    }
}

void FlyRewardWindow::ClearMsg() {
    // The lambdas added in InitMsg cannot be compared with one another, so they are removed by
    // their owner.
    for (engine::Button* button : {btnClose, btnCollect, btnBoost, btnAutoCollect}) {
        if (button != nullptr) button->onClick.RemoveOwner(this);
    }
}

void FlyRewardWindow::OnAdClick() {
    // Nothing is granted at the click itself; the reward waits for the callback.
    AdManager::Instance().ShowRewardAD(adType, [this] { SuccessAD(); });
}

void FlyRewardWindow::SuccessAD() {
    using Reward = actions::TakeFlyReward::Reward;
    switch (curRewardType) {
        case FlyRewardType::Boost:
            actions::TakeFlyReward(Reward::Boost).Run();
            break;
        case FlyRewardType::AutoCollect:
            actions::TakeFlyReward(Reward::AutoCollect).Run();
            break;
        case FlyRewardType::Coin:
            // The flying coins are announced only if the action reports Ok, so a refused payment
            // shows none. The window closes in either case.
            if (actions::TakeFlyReward(Reward::Cash, reward).Run() == actions::ActionResult::Ok)
                Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, transform().position(), int32_t{20});
            break;
    }
    CloseWindow();
}
