/*
 * Shows one mission in a row, with its progress, reward and claim button, and animates the change
 * to the next mission. CheckComplete slides the background out and sets refreshX, then notifies
 * the window when the slide ends; the next SetData sees the flag and slides the new content in
 * from the other side. tweener holds the slide and also blocks claims while it runs, and m_pulse
 * holds the button's pulse.
 */
#include "game/ui/views/MissionView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/RewardActions.h"
#include "game/foundation/Send.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/Util.h"
#include "game/model/CurrencyType.h"
#include "game/model/MissionInfo.h"
#include "game/ui/windows/MissionWindow.h"

MissionView::MissionView(engine::GameObject& _go, MissionWindow* window) : go(&_go), m_window(window) {
    layoutGroup = go->GetComponent<engine::GridLayoutGroup>();
    bg = Util::GetChildControl<engine::Transform>(go, kBgPath);
    txtDesc = Util::GetChildControl<engine::Text>(go, kTxtDescPath);
    imgFill = Util::GetChildControl<engine::Image>(go, kImgFillPath);
    txtReward = Util::GetChildControl<engine::Text>(go, kTxtRewardPath);
    imgBtnLock = Util::GetChildControl<engine::GameObject>(go, kImgBtnLockPath);
    btnComplete = Util::GetChildControl<engine::Button>(go, kBtnCompletePath);
    if (btnComplete != nullptr) btnComplete->onClick.Add(this, [this] { OnCompleteClick(); });
}

MissionView::~MissionView() {
    // The slide's callbacks and the click handler capture this, so both are ended before the view
    // goes away.
    tweener.Kill();
    m_pulse.Kill();
    if (btnComplete != nullptr) btnComplete->onClick.RemoveOwner(this);
}

void MissionView::SetData(MissionInfo& _missionInfo) {
    if (bg != nullptr) {
        // refreshX is used up by one SetData, so the slide-in follows a slide-out once. Other
        // calls put the background straight at 0.
        if (refreshX) {
            refreshX = false;
            bg->SetLocalPosition({-offsetBgX, 0.0f, 0.0f});
            tweener = engine::Tweens::LocalMoveX(*bg, 0.0f, kSlideTime).SetUnscaledTime().OnComplete([this] {
                tweener = {};
            });
        } else {
            bg->SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
    }
    missionInfo = &_missionInfo;
    Refresh();
    // A mission of type Null hides the row, though its texts have been refreshed by then.
    go->SetActive(_missionInfo.MissionType() != MissionType::Null);
}

void MissionView::ClearData() {
    go->SetActive(false);
}

void MissionView::Refresh() {
    if (missionInfo == nullptr) return;
    const double target = missionInfo->TargetValue();
    const double current = missionInfo->CurValue();
    if (txtDesc != nullptr) txtDesc->SetText(missionInfo->GetFilledDesc());
    if (txtReward != nullptr) txtReward->SetText(std::to_string(missionInfo->Reward()));
    if (imgFill != nullptr)
        imgFill->SetFillAmount(target > 0.0 ? static_cast<float>(current / target) : 0.0f);
    const bool complete = target > 0.0 && current >= target;
    if (imgBtnLock != nullptr) imgBtnLock->SetActive(!complete);
    Pulse(complete);
}

void MissionView::Pulse(bool on) {
    // Does nothing when the pulse is already in the wanted state, so repeated refreshes do not
    // restart it.
    if (btnComplete == nullptr || on == m_pulse.IsActive()) return;
    m_pulse.Kill();
    engine::Transform& button = btnComplete->transform();
    // A pulse can be stopped anywhere between 1 and 1.08, so the scale is reset before the button
    // rests or starts again.
    button.SetLocalScale(glm::vec3(1.0f));
    if (on) {
        // -1 loops without end and Yoyo reverses each pass: half a second up to 1.08, half a
        // second back.
        m_pulse = engine::Tweens::Scale(button, 1.08f, 0.5f)
                      .SetEase(engine::Ease::InOutSine)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetUnscaledTime();
    }
}

void MissionView::OnCompleteClick() {
    // A click during a slide is ignored, since the row is between two missions.
    if (tweener.IsActive() || missionInfo == nullptr) return;
    actions::ClaimMission claim(*missionInfo);
    if (claim.Check() != actions::ActionResult::Ok) return;
    // The position and reward are read before Run, so the coins match the mission that was
    // checked.
    const glm::vec3 from = btnComplete != nullptr ? btnComplete->transform().position() : glm::vec3(0.0f);
    SoundMgr::Instance().PlaySound("coin");
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Diamond, from, int32_t{missionInfo->Reward()});
    claim.Run();
}

// Returns true only when this row shows the mission with that index and its slide-out has started.
bool MissionView::CheckComplete(int _index) {
    if (missionInfo == nullptr || missionInfo->MissionIndex() != _index || bg == nullptr) return false;
    refreshX = true;
    tweener.Kill();
    tweener = engine::Tweens::LocalMoveX(*bg, offsetBgX, kSlideTime).SetUnscaledTime().OnComplete([this] {
        // The handle is cleared before CheckAnim, so a new slide stored during that call is not
        // wiped out afterwards.
        tweener = {};
        if (m_window != nullptr) m_window->CheckAnim();
    });
    return true;
}
