/*
 * Shows one sign-in day and lets the player claim it. The constructor finds the controls and hooks
 * the buttons, SetData binds a day, and Refresh derives the whole look from that day's state. A
 * click runs the claim action and then refreshes, so the card itself keeps no copy of the state.
 * The view holds plain pointers, so the card object and the bound SignInfo must stay alive while
 * it uses them.
 */
#include "game/ui/views/SignItemView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/actions/RewardActions.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/Util.h"
#include "game/model/SignInfo.h"
#include "game/model/SignMgr.h"
#include "game/refdata/RefSign.h"

SignItemView::SignItemView(engine::GameObject& _signGo) : signGo(&_signGo) {
    imgGet = Util::GetChildControl<engine::GameObject>(signGo, kImgGetPath);
    btnCanGet = Util::GetChildControl<engine::Button>(signGo, kBtnCanGetPath);
    btnLock = Util::GetChildControl<engine::Button>(signGo, kBtnLockPath);
    txtDay = Util::GetChildControl<engine::Text>(signGo, kTxtDayPath);
    txtReward = Util::GetChildControl<engine::Text>(signGo, kTxtRewardPath);
    if (btnCanGet != nullptr) btnCanGet->onClick.Add(this, [this] { OnGetClick(); });
    if (btnLock != nullptr) btnLock->onClick.Add(this, [this] { OnLockClick(); });
}

// The tween and both click handlers refer to this card or this view, so they are ended here and
// cannot fire after the view is gone.
SignItemView::~SignItemView() {
    m_pulse.Kill();
    if (btnCanGet != nullptr) btnCanGet->onClick.RemoveOwner(this);
    if (btnLock != nullptr) btnLock->onClick.RemoveOwner(this);
}

void SignItemView::SetData(SignInfo& _signInfo) {
    signInfo = &_signInfo;
    Refresh();
}

// Only hides the card; signInfo stays bound, and the next Refresh shows the card again.
void SignItemView::ClearData() {
    signGo->SetActive(false);
}

void SignItemView::Refresh() {
    signGo->SetActive(true);
    if (signInfo == nullptr) return;
    const SignState state = signInfo->signState;
    // The three parts exclude each other: each is active in exactly one state, so a change of
    // state needs no separate clean-up.
    if (btnCanGet != nullptr) btnCanGet->gameObject().SetActive(state == SignState::CanSign);
    if (btnLock != nullptr) btnLock->gameObject().SetActive(state == SignState::SignLock);
    if (imgGet != nullptr) imgGet->SetActive(state == SignState::Signed);
    Pulse(state == SignState::CanSign);
    if (txtReward != nullptr) txtReward->SetText(std::to_string(signInfo->refSign.RewardNum));
    if (txtDay != nullptr) txtDay->SetText("Day " + std::to_string(signInfo->refSign.Day));
}

void SignItemView::Pulse(bool on) {
    // Refresh calls this each time; leaving early when nothing changes keeps a running pulse from
    // jumping back to its start.
    if (on == m_pulse.IsActive()) return;
    m_pulse.Kill();
    // A killed tween can leave the card anywhere between 1 and 1.07, so the scale is put back,
    // which also gives a new pulse the same starting size.
    signGo->transform().SetLocalScale(glm::vec3(1.0f));
    if (on) {
        m_pulse = engine::Tweens::Scale(signGo->transform(), 1.07f, 0.6f)
                      .SetEase(engine::Ease::InOutSine)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetUnscaledTime();
    }
}

void SignItemView::OnGetClick() {
    if (signInfo == nullptr) return;
    actions::ClaimSignIn claim(signInfo->refSign.Day);
    // Check comes before Run because Run may change the state it looks at. It decides only the
    // sound; Run is called either way.
    if (claim.Check() == actions::ActionResult::Ok) SoundMgr::Instance().PlaySound("coin");
    claim.Run();
    Refresh();
}
